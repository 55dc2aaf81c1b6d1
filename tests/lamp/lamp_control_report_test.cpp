/*
 * Checks BuildLampControlReport, which packs a SharedState into the lamp's 21-byte control report.
 * Output levels are rounded half to even into bytes 1 to 4, and the background levels fill bytes 5
 * to 8. The delay takes bytes 9 and 10, low byte first, and the manual levels bytes 11 to 14. Time
 * step, maximum and minimum delay, work mode and the random number's low byte follow, while bytes
 * 0 and 20 stay zero. Integer fields keep their low byte rather than being clamped.
 */
#include "lamp/lamp_control_report.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessarine {
namespace {

// The lamp's wire format byte by byte, written out here by number: these
// tests check the layout itself, lamp_report_layout.h included.
TEST(LampControlReportTest, EachFieldLandsInItsByte) {
    // Each case sets a few fields on a default state and lists the bytes they must produce, as
    // index and expected value.
    const struct {
        const char* name;
        std::function<void(SharedState&)> set;
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    } cases[] = {
        {"outputs go red, green, yellow, blue",
         [](SharedState& s) { s.OutR = 1.0, s.OutY = 2.0, s.OutG = 3.0, s.OutB = 4.0; },
         {{1, 1}, {2, 3}, {3, 2}, {4, 4}}},
        {"background goes red, green, yellow, blue",
         [](SharedState& s) { s.BackR = 1, s.BackY = 2, s.BackG = 3, s.BackB = 4; },
         {{5, 1}, {6, 3}, {7, 2}, {8, 4}}},
        {"manual levels go red, yellow, green, blue",
         [](SharedState& s) { s.LampR = 1, s.LampY = 2, s.LampG = 3, s.LampB = 4; },
         {{11, 1}, {12, 2}, {13, 3}, {14, 4}}},
        {"outputs round ties to even",
         [](SharedState& s) { s.OutR = 0.5, s.OutG = 2.5, s.OutY = 3.5, s.OutB = 255.0; },
         {{1, 0}, {2, 2}, {3, 4}, {4, 255}}},
        {"more ties",
         [](SharedState& s) { s.OutR = 1.5, s.OutG = 127.5, s.OutY = 254.5, s.OutB = 0.7; },
         {{1, 2}, {2, 128}, {3, 254}, {4, 1}}},
        {"delay 1000 low byte first", [](SharedState& s) { s.BackDelay = 1000; }, {{9, 0xE8}, {10, 0x03}}},
        {"delay 65535", [](SharedState& s) { s.BackDelay = 65535; }, {{9, 0xFF}, {10, 0xFF}}},
        {"delay 1", [](SharedState& s) { s.BackDelay = 1; }, {{9, 0x01}, {10, 0x00}}},
        {"random number gives its low byte", [](SharedState& s) { s.RandomNumber = 35000; }, {{19, 0xB8}}},
        {"work mode", [](SharedState& s) { s.WorkMode = 3; }, {{18, 3}}},
        {"work mode from a file is not clamped", [](SharedState& s) { s.WorkMode = 261; }, {{18, 5}}},
        {"time step 0 from a file", [](SharedState& s) { s.TimeStep = 0; }, {{15, 0}}},
        {"time step and auto delays",
         [](SharedState& s) { s.TimeStep = 7, s.DelayMax = 40, s.DelayMin = 5; },
         {{15, 7}, {16, 40}, {17, 5}}},
        {"integer fields are not clamped", [](SharedState& s) { s.BackR = 300, s.LampB = -1; }, {{5, 44}, {14, 255}}},
    };
    // A new state per case keeps fields set by earlier cases out of the bytes checked.
    for (const auto& c : cases) {
        SharedState state;
        c.set(state);
        const LampControlReport report = BuildLampControlReport(state);
        for (const auto& [index, value] : c.bytes) {
            EXPECT_EQ(report[index], value) << c.name << ", byte " << index;
        }
        // Bytes 0 and 20 must stay zero whatever fields a case sets.
        EXPECT_EQ(report[0], 0) << c.name;
        EXPECT_EQ(report[20], 0) << c.name;
    }
}

TEST(LampControlReportTest, DesignStateGivesTheWholeReport) {
    SharedState s;
    s.WorkMode = 1;
    s.RandomNumber = 300;
    s.BackR = 5, s.BackY = 0, s.BackG = 0, s.BackB = 150;
    s.BackDelay = 1000;
    s.TimeStep = 1;
    s.DelayMax = 40, s.DelayMin = 5;
    s.OutR = 40.0, s.OutY = 0.0, s.OutG = 255.0, s.OutB = 101.5;
    // OutB 101.5 is a tie and goes to the even 102, and RandomNumber 300 leaves 44. BackDelay 1000
    // is 0x03E8, written as E8 then 03.
    const LampControlReport expected{0, 40, 255, 0, 102, 5, 0, 0, 150, 0xE8, 0x03, 0, 0, 0, 0, 1, 40, 5, 1, 44, 0};
    EXPECT_EQ(BuildLampControlReport(s), expected);
}

}  // namespace
}  // namespace tessarine
