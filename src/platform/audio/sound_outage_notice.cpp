/*
 * Prints the stop line only once until Back, and the back line only after a stop line, so repeated
 * calls in either state print nothing.
 */
#include "platform/audio/sound_outage_notice.h"

#include <cstdio>

namespace tessarine {

void SoundOutageNotice::Stopped(const std::string& why) {
    if (told_) {
        return;
    }
    told_ = true;
    std::fprintf(stderr, "Tessarine: no sound from the sound input (%s); silence stands in until it is back\n",
                 why.c_str());
}

void SoundOutageNotice::Back() {
    if (!told_) {
        return;
    }
    told_ = false;
    std::fprintf(stderr, "Tessarine: the sound input is back\n");
}

}  // namespace tessarine
