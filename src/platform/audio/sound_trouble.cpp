#include "platform/audio/sound_trouble.h"

#include <pulse/def.h>
#include <pulse/error.h>

namespace tessarine {

namespace {

constexpr const char* NoServer = "no sound server is running";
constexpr const char* AccessRefused = "the sound server refused access";
constexpr const char* NoSource = "there is no sound source";
constexpr const char* NotAnswering = "the sound server does not answer";

std::string Told(const char* kind, int error) {
    const char* words = pa_strerror(error);
    return std::string(kind) + ": " + (words != nullptr ? words : "unknown error");
}

// What a connection and a stream may both be told; null for anything else.
const char* EitherKind(int error) {
    switch (error) {
    case PA_ERR_ACCESS:
    case PA_ERR_AUTHKEY:
        return AccessRefused;
    case PA_ERR_TIMEOUT:
        return NotAnswering;
    default:
        return nullptr;
    }
}

}  // namespace

std::string ConnectionTrouble(int error) {
    // Otherwise refused, ended, or no address to go to: nothing serves there.
    const char* kind = EitherKind(error);
    return Told(kind != nullptr ? kind : NoServer, error);
}

std::string RecordStreamTrouble(int error) {
    // No default source, or it went with nothing to take its place.
    const char* kind = error == PA_ERR_NOENTITY || error == PA_ERR_KILLED ? NoSource : EitherKind(error);
    return Told(kind != nullptr ? kind : "the sound server ended the recording", error);
}

std::string UnansweringServerTrouble() { return NotAnswering; }

std::string SuspendedSourceTrouble() { return "the sound source is suspended"; }

std::string SilentSourceTrouble() { return "the sound source sends nothing"; }

}  // namespace tessarine
