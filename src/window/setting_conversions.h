#pragma once

#include <QLocale>
#include <cstdint>

namespace tessarine {

// How a control's value becomes its shared-state variable. The change handlers
// and the settings snapshot convert alike, so a variable never depends on which
// of them wrote it last.

// FFT bin of a band edge in Hz: the stored 64-bit edge over BinWidth, computed
// at extended precision, nearest integer with ties to even, low 32 bits.
std::int32_t BinOfBandEdge(double edgeHz);

// Overload threshold on the 0..255 scale from a percentage: Value * 255 / 100 at
// extended precision, nearest integer with ties to even (90 % gives 230).
std::int32_t OverloadLevelOfPercent(double percent);

// A chart axis limit: the edit's value truncated toward zero, low 32 bits.
std::int32_t AxisLimitOf(double value);

// Nearest integer, ties to even, stored in 32 or 16 bits.
std::int32_t NearestInt32(double value);
std::uint16_t NearestLow16(double value);

// The time step of a track bar position in seconds, as the window shows it:
// position * 255 / 1000 held as a 32-bit float, written as "%3.1f" and read
// back with the same locale. Position 10 gives 2.5 (the float of 2.55 lies
// below 2.55), position 50 gives 12.8.
double TimeStepSecondsShown(int position, const QLocale& locale = QLocale());

}  // namespace tessarine
