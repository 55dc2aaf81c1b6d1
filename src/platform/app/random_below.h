#pragma once

namespace tessarine {

// A uniformly distributed integer 0..n-1 (0 when n <= 1), the generator seeded
// from the high-resolution clock before each draw.
int RandomBelow(int n);

}  // namespace tessarine
