#pragma once

#include <string>
#include <vector>

namespace tessarine::bench {

// A request to print, after the run, the median time of one benchmark as a
// multiple of another's. Names are as Google Benchmark prints them, without
// the aggregate suffix (e.g. "BM_RealFFT/1024").
struct MedianComparison {
    std::string subject;
    std::string reference;
};

// Registers a comparison; returns true so it can initialise a namespace-scope
// constant next to the BENCHMARK registrations.
bool CompareMedians(std::string subject, std::string reference);

const std::vector<MedianComparison>& RegisteredComparisons();

}  // namespace tessarine::bench
