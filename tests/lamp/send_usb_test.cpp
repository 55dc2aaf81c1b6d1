/*
 * Tests SendUSB, which writes the lamp control report built from SharedState to a held device.
 * RecordingLamp stands in for the device: it reports a length the test can set, counts how often
 * that length is read and keeps a copy of each write. The cases cover a missing device, lengths
 * that cut the 21-byte report or pad it with zeros, unusable lengths, and failed writes.
 */
#include "lamp/send_usb.h"

#include "lamp/lamp_control_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessarine {
namespace {

// Records every write; the length may change between sends, as a device's may.
class RecordingLamp : public HeldLampDevice {
public:
    // 21 is the size of the whole control report, so by default a write carries the report
    // unchanged.
    int length = 21;
    int capabilityReads = 0;
    bool writeSucceeds = true;
    std::vector<std::vector<std::uint8_t>> writes;

    int OutputReportByteLength() override {
        ++capabilityReads;
        return length;
    }
    bool WriteReport(std::span<const std::uint8_t> bytes) override {
        writes.emplace_back(bytes.begin(), bytes.end());
        return writeSucceeds;
    }
};

SharedState SampleState() {
    SharedState s;
    s.OutR = 1, s.OutY = 2, s.OutG = 3, s.OutB = 4;
    s.BackR = 11, s.BackY = 12, s.BackG = 13, s.BackB = 14;
    s.BackDelay = 0x1234;
    s.LampR = 21, s.LampY = 22, s.LampG = 23, s.LampB = 24;
    s.TimeStep = 9, s.DelayMax = 40, s.DelayMin = 5, s.WorkMode = 3, s.RandomNumber = 0x1FF;
    return s;
}

TEST(SendUsbTest, NoLampHeldWritesNothing) {
    const SharedState before = SampleState();
    SharedState state = before;
    SendUSB(state, nullptr);
    // Rebuilding the report from both states shows that SendUSB changed none of the fields the
    // report encodes.
    EXPECT_EQ(BuildLampControlReport(state), BuildLampControlReport(before));
}

TEST(SendUsbTest, WritesTheDeviceLengthInOneWrite) {
    const SharedState state = SampleState();
    const LampControlReport report = BuildLampControlReport(state);
    const std::vector<std::uint8_t> whole(report.begin(), report.end());

    const struct {
        int length;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {21, whole},
        {8, std::vector<std::uint8_t>(report.begin(), report.begin() + 8)},
        {1, {0}},
        {22,
         [&] {
             auto v = whole;
             v.push_back(0);
             return v;
         }()},
        {65,
         [&] {
             auto v = whole;
             v.resize(65, 0);
             return v;
         }()},
        {300,
         [&] {
             auto v = whole;
             v.resize(300, 0);
             return v;
         }()},
    };
    for (const auto& c : cases) {
        RecordingLamp lamp;
        lamp.length = c.length;
        SendUSB(state, &lamp);
        ASSERT_EQ(lamp.writes.size(), 1u) << c.length;
        EXPECT_EQ(lamp.writes[0], c.expected) << c.length;
    }
}

TEST(SendUsbTest, UnreadableCapabilitiesWriteNothing) {
    // A length of zero or below stops the send after its one capability read.
    for (int length : {0, -1}) {
        RecordingLamp lamp;
        lamp.length = length;
        SendUSB(SampleState(), &lamp);
        EXPECT_TRUE(lamp.writes.empty()) << length;
        EXPECT_EQ(lamp.capabilityReads, 1);
    }
}

TEST(SendUsbTest, ReadsTheLengthAtEverySendAndIgnoresFailedWrites) {
    SharedState state = SampleState();
    RecordingLamp lamp;
    lamp.writeSucceeds = false;
    SendUSB(state, &lamp);
    // The length is read again at this send, so the 4-byte write carries the new OutR and is not
    // held back by the earlier failed write.
    lamp.length = 4;
    state.OutR = 200;
    SendUSB(state, &lamp);
    EXPECT_EQ(lamp.capabilityReads, 2);
    ASSERT_EQ(lamp.writes.size(), 2u);
    EXPECT_EQ(lamp.writes[0].size(), 21u);
    EXPECT_EQ(lamp.writes[1], (std::vector<std::uint8_t>{0, 200, 3, 2}));
}

}  // namespace
}  // namespace tessarine
