/*
 * Draws RandomBelow(4) 2000 times. Every value must fall in 0 to 3, and each must appear more than
 * 200 times against an expected 500. Limits 1 and 0 both give 0.
 */
#include <gtest/gtest.h>
#include <array>

#include "platform/app/random_below.h"

namespace tessarine {
namespace {

TEST(RandomBelowTest, DrawsEveryValueBelowTheLimitAndNothingElse) {
    std::array<int, 4> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int value = RandomBelow(4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        ++seen[static_cast<std::size_t>(value)];
    }
    for (const int count : seen) EXPECT_GT(count, 200);
    EXPECT_EQ(RandomBelow(1), 0);
    EXPECT_EQ(RandomBelow(0), 0);
}

}  // namespace
}  // namespace tessarine
