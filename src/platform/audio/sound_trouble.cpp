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

}  // namespace

std::string ConnectionTrouble(int error) {
    switch (error) {
    case PA_ERR_ACCESS:
    case PA_ERR_AUTHKEY:
        return Told(AccessRefused, error);
    case PA_ERR_TIMEOUT:
        return Told(NotAnswering, error);
    default:
        // Refused, ended, or no address to go to: nothing serves there.
        return Told(NoServer, error);
    }
}

std::string RecordStreamTrouble(int error) {
    switch (error) {
    case PA_ERR_NOENTITY:
    case PA_ERR_KILLED:
        // No default source, or it went with nothing to take its place.
        return Told(NoSource, error);
    case PA_ERR_ACCESS:
    case PA_ERR_AUTHKEY:
        return Told(AccessRefused, error);
    case PA_ERR_TIMEOUT:
        return Told(NotAnswering, error);
    default:
        return Told("the sound server ended the recording", error);
    }
}

std::string SilentServerTrouble() { return NotAnswering; }

}  // namespace tessarine
