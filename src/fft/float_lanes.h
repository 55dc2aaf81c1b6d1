#pragma once

#include <cstring>

// Four float lanes through the compiler's vector extensions (GCC and Clang):
// each lane rounds exactly as the scalar operation does, so code written with
// them gives the same bits as a plain loop, only faster.
// Marks a hot loop to be built twice, for AVX and for the base instruction
// set, the better one chosen when the program loads. AVX does the four double
// lanes in one instruction in place of two; the results are the same. A
// build without run-time dispatch (TESSARINE_FFT_NO_DISPATCH) has the base
// loops alone.
#if defined(__x86_64__) && !defined(__AVX__) && !defined(TESSARINE_FFT_NO_DISPATCH)
#define TESSARINE_AVX_WHERE_AVAILABLE __attribute__((target_clones("avx", "default")))
#else
#define TESSARINE_AVX_WHERE_AVAILABLE
#endif

namespace tessarine::lanes {

using Float4 = float __attribute__((vector_size(16)));
using Double4 = double __attribute__((vector_size(32)));

inline Float4 Load(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }

inline Float4 Splat(float value) { return Float4{value, value, value, value}; }

// Products and sums of products are formed in double and rounded once to
// float. Double vectors stay inside these bodies: passing them by value would
// depend on whether AVX is enabled. They are widened element by element,
// which compilers turn into one conversion instruction.
#define TESSARINE_WIDENED(v) (Double4{(v)[0], (v)[1], (v)[2], (v)[3]})

// a*b - c*d
inline Float4 DiffOfProducts(Float4 a, Float4 b, Float4 c, Float4 d) {
    const Double4 ab = TESSARINE_WIDENED(a) * TESSARINE_WIDENED(b);
    const Double4 cd = TESSARINE_WIDENED(c) * TESSARINE_WIDENED(d);
    return __builtin_convertvector(ab - cd, Float4);
}

// a*b + c*d
inline Float4 SumOfProducts(Float4 a, Float4 b, Float4 c, Float4 d) {
    const Double4 ab = TESSARINE_WIDENED(a) * TESSARINE_WIDENED(b);
    const Double4 cd = TESSARINE_WIDENED(c) * TESSARINE_WIDENED(d);
    return __builtin_convertvector(ab + cd, Float4);
}

// (a - b) * scale
inline Float4 ScaledDiff(Float4 a, Float4 b, Float4 scale) {
    return __builtin_convertvector((TESSARINE_WIDENED(a) - TESSARINE_WIDENED(b)) * TESSARINE_WIDENED(scale), Float4);
}

// (a + b) * scale
inline Float4 ScaledSum(Float4 a, Float4 b, Float4 scale) {
    return __builtin_convertvector((TESSARINE_WIDENED(a) + TESSARINE_WIDENED(b)) * TESSARINE_WIDENED(scale), Float4);
}

#undef TESSARINE_WIDENED

inline Float4 Reversed(Float4 v) { return __builtin_shufflevector(v, v, 3, 2, 1, 0); }

// Rows a, b, c, d become columns: lane t of the result r holds (a[t], b[t], c[t], d[t]).
struct Columns {
    Float4 lane[4];
};

inline Columns Transposed(Float4 a, Float4 b, Float4 c, Float4 d) {
    const Float4 ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Float4 ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Float4 cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Float4 cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    return {{__builtin_shufflevector(ab01, cd01, 0, 1, 4, 5), __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7),
             __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5), __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7)}};
}

}  // namespace tessarine::lanes
