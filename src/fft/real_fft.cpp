#include "fft/real_fft.h"

#include "fft/float_lanes.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace tessarine {

namespace {

// A sum or difference of two floats is rounded straight to float: rounding it
// first to any format with at least 2*24+2 bits of precision (double, or the
// 64-bit extended format) and then to float gives the very same value, so the
// wider detour would only cost time. Products and sums of products do differ
// and are formed in double, which holds every product of two floats exactly;
// that differs from extended precision only on a double-rounding tie.
inline float Sum(float a, float b) { return a + b; }
inline float Diff(float a, float b) { return a - b; }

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
    sqrt2Half_ = static_cast<float>(std::sqrt(2.0L) * 0.5L);
    if (FBitCount > 2) {
        FBuffer = std::make_unique<float[]>(static_cast<std::size_t>(FLength));
    }
}

namespace {

using lanes::Float4;

// Passes 1 and 2 as one radix-4 step on bit-reversed input, one group of four
// at a time. Group i reads x[r[i]], x[r[i+1]], x[r[i+2]], x[r[i+3]].
void RadixFourStep(float* p, const float* x, const std::int32_t* r, std::int32_t n) {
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
}

// Pass 3, radix 2, with c = sqrt(2)/2.
void PassThree(float* q, const float* p, std::int32_t n, float sqrt2Half) {
    const double c = sqrt2Half;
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
}

// The radix-4 step, pass 3 and the level-3 pass together, on four blocks of
// sixteen at once, lane t holding block t; every value is formed exactly as
// in the separate passes. The block at b reads x[r[b + m]] = x[r[b] + r[m]]
// for m < 16, so the four blocks with r[b] = a .. a+3 read x in contiguous
// runs of four. Writes P, as the level-3 pass does. Needs n >= 64.
TESSARINE_AVX_WHERE_AVAILABLE void FirstThreeLevels(float* p, const float* x, const std::int32_t* r, std::int32_t n,
                                                    float sqrt2Half, const float* levelThreeCosines) {
    const Float4 c = lanes::Splat(sqrt2Half);
    for (std::int32_t a = 0; a < n / 16; a += 4) {
        // Radix-4 step.
        Float4 s[16];
        for (std::int32_t i = 0; i < 16; i += 4) {
            const Float4 x0 = lanes::Load(x + a + r[i]);
            const Float4 x1 = lanes::Load(x + a + r[i + 1]);
            const Float4 x2 = lanes::Load(x + a + r[i + 2]);
            const Float4 x3 = lanes::Load(x + a + r[i + 3]);
            s[i + 1] = x0 - x1;
            s[i + 3] = x2 - x3;
            const Float4 s0 = x0 + x1;
            const Float4 s1 = x2 + x3;
            s[i] = s0 + s1;
            s[i + 2] = s0 - s1;
        }
        // Pass 3.
        Float4 t[16];
        for (std::int32_t i = 0; i < 16; i += 8) {
            t[i] = s[i] + s[i + 4];
            t[i + 4] = s[i] - s[i + 4];
            t[i + 2] = s[i + 2];
            t[i + 6] = s[i + 6];
            const Float4 v = lanes::ScaledDiff(s[i + 5], s[i + 7], c);
            t[i + 1] = s[i + 1] + v;
            t[i + 3] = s[i + 1] - v;
            const Float4 w = lanes::ScaledSum(s[i + 5], s[i + 7], c);
            t[i + 5] = w + s[i + 3];
            t[i + 7] = w - s[i + 3];
        }
        // Level 3.
        Float4 u[16];
        u[0] = t[0] + t[8];
        u[8] = t[0] - t[8];
        u[4] = t[4];
        u[12] = t[12];
        for (std::int32_t j = 1; j < 4; ++j) {
            const Float4 cj = lanes::Splat(levelThreeCosines[j]);
            const Float4 sj = lanes::Splat(levelThreeCosines[4 - j]);
            const Float4 re = t[8 + j];
            const Float4 im = t[12 + j];
            const Float4 v = lanes::DiffOfProducts(re, cj, im, sj);
            u[j] = t[j] + v;
            u[8 - j] = t[j] - v;
            const Float4 w = lanes::SumOfProducts(re, sj, im, cj);
            u[8 + j] = w + t[4 + j];
            u[16 - j] = w - t[4 + j];
        }
        for (std::int32_t g = 0; g < 16; g += 4) {
            const lanes::Columns blocks = lanes::Transposed(u[g], u[g + 1], u[g + 2], u[g + 3]);
            for (std::int32_t lane = 0; lane < 4; ++lane) {
                lanes::Store(p + r[a + lane] + g, blocks.lane[lane]);
            }
        }
    }
}

// One butterfly of a general pass: block b of length 2*len, twiddle index j,
// with the cosine c = C[j] and the sine s = C[half-j] of the level.
inline void Butterfly(float* p, const float* q, std::int32_t b, std::int32_t len, std::int32_t j,
                      const float* cosines) {
    const std::int32_t half = len / 2;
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

// Butterflies j .. j+3 at once; the mirrored outputs and the sines run
// downwards, hence the reversals.
inline void FourButterflies(float* p, const float* q, std::int32_t b, std::int32_t len, std::int32_t j,
                            const float* cosines) {
    const std::int32_t half = len / 2;
    const Float4 cj = lanes::Load(cosines + j);
    const Float4 sj = lanes::Reversed(lanes::Load(cosines + half - j - 3));
    const Float4 re = lanes::Load(q + b + len + j);
    const Float4 im = lanes::Load(q + b + len + half + j);
    const Float4 v = lanes::DiffOfProducts(re, cj, im, sj);
    const Float4 w = lanes::SumOfProducts(re, sj, im, cj);
    const Float4 lower = lanes::Load(q + b + j);
    const Float4 upper = lanes::Load(q + b + half + j);
    lanes::Store(p + b + j, lower + v);
    lanes::Store(p + b + len - j - 3, lanes::Reversed(lower - v));
    lanes::Store(p + b + len + j, w + upper);
    lanes::Store(p + b + 2 * len - j - 3, lanes::Reversed(w - upper));
}

// The pass of one level (len = 2^level): reads Q, writes P.
TESSARINE_AVX_WHERE_AVAILABLE void GeneralPass(float* p, const float* q, std::int32_t n, std::int32_t len,
                                               const float* cosines) {
    const std::int32_t half = len / 2;
    for (std::int32_t b = 0; b < n; b += 2 * len) {
        p[b] = Sum(q[b], q[b + len]);
        p[b + len] = Diff(q[b], q[b + len]);
        p[b + half] = q[b + half];
        p[b + len + half] = q[b + len + half];
        if (half < 8) {
            for (std::int32_t j = 1; j < half; ++j) {
                Butterfly(p, q, b, len, j, cosines);
            }
            continue;
        }
        // j = 1 .. half-1 in fours: 1..4, then 4..7, 8..11, ... The one
        // butterfly done twice writes the same values again, as Q is only read.
        FourButterflies(p, q, b, len, 1, cosines);
        for (std::int32_t j = 4; j < half; j += 4) {
            FourButterflies(p, q, b, len, j, cosines);
        }
    }
}

}  // namespace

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

    // The radix-4 step writes P, pass 3 writes Q, and the passes of levels
    // 3..k-1 each read Q, write P, then the two swap.
    std::int32_t level = 3;
    if (n >= 64) {
        FirstThreeLevels(p, x, FBitRevTable->GetTable(), n, sqrt2Half_, FCosineTable->GetLevel(3));
        std::swap(p, q);
        level = 4;
    } else {
        RadixFourStep(p, x, FBitRevTable->GetTable(), n);
        PassThree(q, p, n, sqrt2Half_);
    }
    for (; level <= k - 1; ++level) {
        GeneralPass(p, q, n, std::int32_t{1} << level, FCosineTable->GetLevel(level));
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
