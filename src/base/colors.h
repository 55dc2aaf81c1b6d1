#pragma once

#include <cstdint>

namespace tessarine {

// Colours as Windows colour values 0x00BBGGRR, the form the window's controls
// and the layouts speak. clBtnFace is the system button-face colour (system
// colour 15), drawn in the platform's current button colour.
using WinColor = std::uint32_t;

inline constexpr WinColor clBlack = 0x00000000;
inline constexpr WinColor clMaroon = 0x00000080;
inline constexpr WinColor clGreen = 0x00008000;
inline constexpr WinColor clNavy = 0x00800000;
inline constexpr WinColor clGray = 0x00808080;
inline constexpr WinColor clRed = 0x000000FF;
inline constexpr WinColor clLime = 0x0000FF00;
inline constexpr WinColor clYellow = 0x0000FFFF;
inline constexpr WinColor clBlue = 0x00FF0000;
inline constexpr WinColor clAqua = 0x00FFFF00;
inline constexpr WinColor clWhite = 0x00FFFFFF;
inline constexpr WinColor clBtnFace = 0xFF00000F;
inline constexpr WinColor clWindowText = 0xFF000008;

}  // namespace tessarine
