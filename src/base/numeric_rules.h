#pragma once

#include <cstdint>

namespace tessarine {

// Every real that becomes an integer, and every value stored in a narrower
// floating-point width, goes through these, so the whole program rounds alike.
// Intermediate results carry extended precision (long double, x87 80-bit).

// Nearest integer, ties to the even neighbour, as a 64-bit integer.
// Raises InvalidFloatOperationError when no 64-bit integer holds the value.
std::int64_t RoundHalfEven(long double value);

// Truncation toward zero, as a 64-bit integer; raises like RoundHalfEven.
std::int64_t TruncTowardZero(long double value);

// The low bits of a 64-bit integer, as stored in a narrower variable.
constexpr std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}
constexpr std::uint16_t Low16(std::int64_t value) { return static_cast<std::uint16_t>(value); }
constexpr std::uint8_t LowByte(std::int64_t value) { return static_cast<std::uint8_t>(value); }

// Narrowing to 32-bit or 64-bit float rounds to nearest, ties to even.
// A finite value too large for the width raises FloatOverflowError.
float NarrowToFloat(long double value);
double NarrowToDouble(long double value);

}  // namespace tessarine
