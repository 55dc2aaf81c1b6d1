#include "median_comparison.h"

#include <utility>

namespace tessarine::bench {

namespace {

std::vector<MedianComparison>& Registry() {
    // Function-local so registrations from other translation units' static
    // initialisers find it constructed.
    static std::vector<MedianComparison> comparisons;
    return comparisons;
}

}  // namespace

bool CompareMedians(std::string subject, std::string reference) {
    Registry().push_back({std::move(subject), std::move(reference)});
    return true;
}

const std::vector<MedianComparison>& RegisteredComparisons() { return Registry(); }

}  // namespace tessarine::bench
