#pragma once

#include <string>

namespace tessarine {

// Why no sound comes, in a few words for a person, from the error code the
// PulseAudio library gives: the kind of trouble first (no server running,
// access refused, no source, not answering), then the library's own words.
//
// A failed connection to the server:
std::string ConnectionTrouble(int error);
// A record stream that failed on a working connection:
std::string RecordStreamTrouble(int error);
// A server that holds the connection but does not answer:
std::string UnansweringServerTrouble();
// A server that answers, with a source that is suspended or sends nothing:
std::string SuspendedSourceTrouble();
std::string SilentSourceTrouble();

}  // namespace tessarine
