#pragma once
// A broken rule ends the fuzz run with its name, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken rule: %s\n", what);
        std::abort();
    }
}
