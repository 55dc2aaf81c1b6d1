#pragma once

#include <string>
#include <string_view>

namespace tessarine {

// INI files are kept in the Windows-1251 code page; the program speaks UTF-8.

// A byte the code page leaves undefined becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);

// A character the code page cannot hold becomes "?", as the Windows ANSI
// functions write it.
std::string Utf8ToCp1251(std::string_view text);

}  // namespace tessarine
