#include "fft/real_fft.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace tessarine {

namespace {

// Each step's arithmetic runs in double and is rounded to float once: double
// holds every product of two floats exactly, so the result differs from an
// extended-precision one only on a double-rounding tie, and it is far faster.
inline float Sum(float a, float b) { return static_cast<float>(static_cast<double>(a) + b); }
inline float Diff(float a, float b) { return static_cast<float>(static_cast<double>(a) - b); }

std::int32_t BitCountOf(std::int32_t length) {
    return static_cast<std::int32_t>(std::floor(std::log(static_cast<long double>(length)) / std::log(2.0L) + 0.5L));
}

}  // namespace

TBitReverseTable::TBitReverseTable(std::int32_t bitCount) {
    const std::int32_t n = std::int32_t{1} << bitCount;
    FTable = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(n));
    FTable[0] = 0;
    std::int32_t c = 0;
    for (std::int32_t i = 1; i < n; ++i) {
        // Increment c in reversed bit order.
        std::int32_t d = n / 2;
        c ^= d;
        while ((c & d) == 0) {
            d /= 2;
            c ^= d;
        }
        FTable[i] = c;
    }
}

TCosineTable::TCosineTable(std::int32_t bitCount) {
    if (bitCount <= 3) {
        return;
    }
    const std::int32_t entries = (std::int32_t{1} << (bitCount - 1)) - 4;
    FTable = std::make_unique<float[]>(static_cast<std::size_t>(entries));
    const double pi = static_cast<double>(4.0L * std::atan(1.0L));
    for (std::int32_t level = 3; level <= bitCount - 1; ++level) {
        const std::int32_t n = std::int32_t{1} << (level - 1);
        const double step = pi / (2.0 * n);
        float* entry = FTable.get() + (n - 4);
        for (std::int32_t j = 0; j < n; ++j) {
            entry[j] = static_cast<float>(std::cos(static_cast<long double>(j) * step));
        }
    }
}

TRealFFT::TRealFFT(std::int32_t length) {
    if (length < 1 || (length & (length - 1)) != 0) {
        throw std::invalid_argument("TRealFFT: the length must be a power of two");
    }
    FLength = length;
    FBitCount = BitCountOf(length);
    FBitRevTable = std::make_unique<TBitReverseTable>(FBitCount);
    FCosineTable = std::make_unique<TCosineTable>(FBitCount);
    FSqrt2Half = static_cast<float>(std::sqrt(2.0L) * 0.5L);
    if (FBitCount > 2) {
        FBuffer = std::make_unique<float[]>(static_cast<std::size_t>(FLength));
    }
}

void TRealFFT::Transform(float* dest, const float* src) {
    const float* x = src;
    const std::int32_t n = FLength;
    const std::int32_t k = FBitCount;

    switch (k) {
    case 0:
        dest[0] = x[0];
        return;
    case 1:
        dest[0] = Sum(x[0], x[1]);
        dest[1] = Diff(x[0], x[1]);
        return;
    case 2: {
        dest[1] = Diff(x[0], x[2]);
        dest[3] = Diff(x[1], x[3]);
        const float s0 = Sum(x[0], x[2]);
        const float s1 = Sum(x[1], x[3]);
        dest[0] = Sum(s0, s1);
        dest[2] = Diff(s0, s1);
        return;
    }
    default:
        break;
    }

    // Ping-pong between Dest and the work array so that the last pass writes Dest.
    float* p = (k % 2 == 1) ? FBuffer.get() : dest;
    float* q = (k % 2 == 1) ? dest : FBuffer.get();

    // Passes 1 and 2: one radix-4 step on bit-reversed input.
    const std::int32_t* r = FBitRevTable->GetTable();
    for (std::int32_t i = 0; i < n; i += 4) {
        const float x0 = x[r[i]];
        const float x1 = x[r[i + 1]];
        const float x2 = x[r[i + 2]];
        const float x3 = x[r[i + 3]];
        p[i + 1] = Diff(x0, x1);
        p[i + 3] = Diff(x2, x3);
        const float s0 = Sum(x0, x1);
        const float s1 = Sum(x2, x3);
        p[i] = Sum(s0, s1);
        p[i + 2] = Diff(s0, s1);
    }

    // Pass 3, radix 2.
    const double c = FSqrt2Half;
    for (std::int32_t i = 0; i < n; i += 8) {
        q[i] = Sum(p[i], p[i + 4]);
        q[i + 4] = Diff(p[i], p[i + 4]);
        q[i + 2] = p[i + 2];
        q[i + 6] = p[i + 6];
        const float v = static_cast<float>((static_cast<double>(p[i + 5]) - p[i + 7]) * c);
        q[i + 1] = Sum(p[i + 1], v);
        q[i + 3] = Diff(p[i + 1], v);
        const float w = static_cast<float>((static_cast<double>(p[i + 5]) + p[i + 7]) * c);
        q[i + 5] = Sum(w, p[i + 3]);
        q[i + 7] = Diff(w, p[i + 3]);
    }

    // Passes of levels 3..k-1: each reads Q, writes P, then the two swap.
    for (std::int32_t level = 3; level <= k - 1; ++level) {
        const std::int32_t len = std::int32_t{1} << level;
        const std::int32_t half = len / 2;
        const float* cosines = FCosineTable->GetLevel(level);
        for (std::int32_t b = 0; b < n; b += 2 * len) {
            p[b] = Sum(q[b], q[b + len]);
            p[b + len] = Diff(q[b], q[b + len]);
            p[b + half] = q[b + half];
            p[b + len + half] = q[b + len + half];
            for (std::int32_t j = 1; j < half; ++j) {
                const double cj = cosines[j];
                const double sj = cosines[half - j];
                const double re = q[b + len + j];
                const double im = q[b + len + half + j];
                const float v = static_cast<float>(re * cj - im * sj);
                p[b + j] = Sum(q[b + j], v);
                p[b + len - j] = Diff(q[b + j], v);
                const float w = static_cast<float>(re * sj + im * cj);
                p[b + len + j] = Sum(w, q[b + half + j]);
                p[b + 2 * len - j] = Diff(w, q[b + half + j]);
            }
        }
        std::swap(p, q);
    }
}

void TRealFFT::Normalize(float* x) const {
    const float f = static_cast<float>(1.0L / FLength);
    for (std::int32_t i = FLength - 1; i >= 0; --i) {
        x[i] = static_cast<float>(static_cast<double>(x[i]) * f);
    }
}

}  // namespace tessarine
