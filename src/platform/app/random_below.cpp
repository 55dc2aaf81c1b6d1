#include "platform/app/random_below.h"

#include <chrono>
#include <random>

namespace tessarine {

int RandomBelow(int n) {
    if (n <= 1) return 0;
    // Seeded from the clock before each draw, so draws are as fresh as the clock.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937 generator(static_cast<std::mt19937::result_type>(ticks));
    std::uniform_int_distribution<int> draw(0, n - 1);
    return draw(generator);
}

}  // namespace tessarine
