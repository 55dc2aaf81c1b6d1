/*
 * Checks that SharedState members have fixed types at compile time, start at zero, and that
 * FieldsOf maps each Channel to that channel's members.
 */
#include "state/shared_state.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace tessarine {
namespace {

TEST(SharedStateTest, MembersKeepTheirWidths) {
    SharedState s;
    static_assert(std::is_same_v<decltype(s.NoiseR), double>);
    static_assert(std::is_same_v<decltype(s.GainB), float>);
    static_assert(std::is_same_v<decltype(s.BinMaxB), std::int32_t>);
    static_assert(std::is_same_v<decltype(s.BackDelay), std::uint16_t>);
    static_assert(std::is_same_v<decltype(s.DelayMin), std::uint16_t>);
    static_assert(std::is_same_v<decltype(s.CaptureOn), std::uint8_t>);
    static_assert(std::is_same_v<decltype(s.FFTIn)::value_type, float>);
    // BinWidth and BlockLength must multiply to 22050, so the bin width is fixed by the block
    // length.
    EXPECT_EQ(static_cast<double>(BinWidth) * BlockLength, 22050.0);
}

TEST(SharedStateTest, EverythingIsZeroAtConstruction) {
    SharedState s;
    EXPECT_EQ(s.WorkMode, 0);
    EXPECT_EQ(s.OutR, 0.0);
    EXPECT_EQ(s.CaptureOn, 0);
    for (double v : s.SpectrumShown) {
        ASSERT_EQ(v, 0.0);
    }
}

TEST(SharedStateTest, ChannelFieldsFollowTheChannelOrder) {
    SharedState s;
    s.GainY = 20;
    s.BinMaxB = 479;
    EXPECT_EQ(s.*FieldsOf(Channel::Y).Gain, 20.0f);
    EXPECT_EQ(s.*FieldsOf(Channel::B).BinMax, 479);
    // Compares addresses, so FieldsOf must name the member OutG itself, not just a member with an
    // equal value.
    EXPECT_EQ(&(s.*FieldsOf(Channel::G).Out), &s.OutG);
}

}  // namespace
}  // namespace tessarine
