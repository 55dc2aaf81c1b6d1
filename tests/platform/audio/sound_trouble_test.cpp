// The reason a notice gives for the silence: the kind of trouble first, in the
// words a person looks for, then the library's own.
#include "platform/audio/sound_trouble.h"

#include <pulse/def.h>

#include <gtest/gtest.h>

#include <string>

namespace tessarine {
namespace {

struct Case {
    bool onStream;
    int error;
    std::string kind;
};

TEST(SoundTroubleTest, EachErrorIsToldAsItsKindOfTrouble) {
    const Case cases[] = {
        {false, PA_ERR_CONNECTIONREFUSED, "no sound server is running: Connection refused"},
        {false, PA_ERR_CONNECTIONTERMINATED, "no sound server is running: "},
        {false, PA_ERR_ACCESS, "the sound server refused access: Access denied"},
        {false, PA_ERR_AUTHKEY, "the sound server refused access: "},
        {false, PA_ERR_TIMEOUT, "the sound server does not answer: "},
        {true, PA_ERR_NOENTITY, "there is no sound source: No such entity"},
        {true, PA_ERR_KILLED, "there is no sound source: Entity killed"},
        {true, PA_ERR_ACCESS, "the sound server refused access: "},
        {true, PA_ERR_TIMEOUT, "the sound server does not answer: "},
        {true, PA_ERR_PROTOCOL, "the sound server ended the recording: "},
    };
    for (const Case& c : cases) {
        const std::string told = c.onStream ? RecordStreamTrouble(c.error) : ConnectionTrouble(c.error);
        EXPECT_EQ(told.rfind(c.kind, 0), 0U) << c.error << (c.onStream ? " on the stream: " : ": ") << told;
    }
}

}  // namespace
}  // namespace tessarine
