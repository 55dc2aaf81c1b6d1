#pragma once

#include <cstdint>
#include <memory>

namespace tessarine {

// Bytes of one 32-bit float; sizes the cosine table, the work array and the
// window's transform buffers.
inline constexpr std::int32_t FloatSize = 4;

// Table of bit-reversed indices: entry i is i with its BitCount low bits reversed.
class TBitReverseTable {
public:
    explicit TBitReverseTable(std::int32_t bitCount);
    TBitReverseTable(const TBitReverseTable&) = delete;
    TBitReverseTable& operator=(const TBitReverseTable&) = delete;

    const std::int32_t* GetTable() const { return FTable.get(); }

private:
    std::unique_ptr<std::int32_t[]> FTable;
};

// The cosine levels 3..BitCount-1 of the transform's passes, back to back:
// level L holds cos(j*pi/2^L) for j = 0..2^(L-1)-1 and starts at 2^(L-1)-4.
class TCosineTable {
public:
    explicit TCosineTable(std::int32_t bitCount);
    TCosineTable(const TCosineTable&) = delete;
    TCosineTable& operator=(const TCosineTable&) = delete;

    // Entry 0 of the level; 3 <= level <= BitCount-1.
    const float* GetLevel(std::int32_t level) const { return FTable.get() + ((1 << (level - 1)) - 4); }
    // Null when BitCount <= 3.
    const float* Data() const { return FTable.get(); }

private:
    std::unique_ptr<float[]> FTable;
};

// Unscaled real FFT of a power-of-two length in 32-bit floats. Everything
// that depends on the length alone is prepared here, so Transform allocates
// nothing and evaluates no trigonometric function.
//
// Output layout: Dest[m] = Re X[m] for m = 0..N/2, Dest[N/2+m] = -Im X[m]
// (the sine sum) for m = 1..N/2-1.
class TRealFFT {
public:
    // Length must be a power of two >= 1; other lengths throw std::invalid_argument.
    explicit TRealFFT(std::int32_t length);
    TRealFFT(const TRealFFT&) = delete;
    TRealFFT& operator=(const TRealFFT&) = delete;

    // Dest and Src are separate arrays of N floats; Src is only read.
    void Transform(float* dest, const float* src);
    // Multiplies the N entries by 1/N in place.
    void Normalize(float* x) const;

    std::int32_t Length() const { return FLength; }
    std::int32_t BitCount() const { return FBitCount; }
    const TBitReverseTable& BitReverseTable() const { return *FBitRevTable; }
    const TCosineTable& CosineTable() const { return *FCosineTable; }
    bool HasWorkArray() const { return FBuffer != nullptr; }

private:
    std::unique_ptr<TBitReverseTable> FBitRevTable;
    std::unique_ptr<TCosineTable> FCosineTable;
    float sqrt2Half_;
    std::int32_t FLength;
    std::int32_t FBitCount;
    std::unique_ptr<float[]> FBuffer;
};

}  // namespace tessarine
