/*
 * Finds the longest input and output report in a HID report descriptor by walking its short items.
 * It tracks the global Report Size, Report Count and Report ID, saving and restoring them with
 * Push and Pop. At each Input or Output main item it adds size times count bits to the current
 * id's total; long items are skipped over.
 */
#include "platform/hid/hid_report_lengths.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <vector>

namespace tessarine {
namespace {

// Item types and tags of the short items that matter for report lengths.
constexpr std::uint8_t TypeMain = 0;
constexpr std::uint8_t TypeGlobal = 1;
constexpr std::uint8_t TagInput = 0x8;
constexpr std::uint8_t TagOutput = 0x9;
constexpr std::uint8_t TagReportSize = 0x7;
constexpr std::uint8_t TagReportId = 0x8;
constexpr std::uint8_t TagReportCount = 0x9;
constexpr std::uint8_t TagPush = 0xA;
constexpr std::uint8_t TagPop = 0xB;
constexpr std::uint8_t LongItemPrefix = 0xFE;

struct GlobalState {
    std::uint32_t ReportSize = 0;
    std::uint32_t ReportCount = 0;
    // Stays 0 until a Report ID item appears, so in an unnumbered descriptor every field sums
    // under id 0.
    std::uint32_t ReportId = 0;
};

using BitsPerReport = std::map<std::uint32_t, std::uint64_t>;

// A new id starts at 0 through operator[]. The sum saturates at the uint64 maximum instead of
// wrapping; Report Size 8 with Report Count 3 adds 24 bits.
void AddBits(BitsPerReport& reports, const GlobalState& state) {
    std::uint64_t& bits = reports[state.ReportId];
    const std::uint64_t field = std::uint64_t{state.ReportSize} * state.ReportCount;
    bits = (bits > std::numeric_limits<std::uint64_t>::max() - field) ? std::numeric_limits<std::uint64_t>::max()
                                                                      : bits + field;
}

// Bytes of the longest report plus its id byte; 0 without any report.
std::uint16_t LongestReportBytes(const BitsPerReport& reports) {
    if (reports.empty()) return 0;
    std::uint64_t longest = 0;
    for (const auto& [id, bits] : reports) longest = std::max(longest, bits);
    // Rounds the bits up to whole bytes and adds the id byte: 20 bits gives 2 + 1 + 1 = 4 bytes,
    // and 24 bits gives 3 + 0 + 1 = 4.
    const std::uint64_t bytes = longest / 8 + (longest % 8 != 0) + 1;
    // Clamped, so a huge bit total still fits the uint16 length fields.
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint16_t>::max()));
}

}  // namespace

THidReportLengths ReadReportLengths(std::span<const std::uint8_t> descriptor) {
    BitsPerReport inputs;
    BitsPerReport outputs;
    GlobalState state;
    std::vector<GlobalState> pushed;
    bool numbered = false;

    std::size_t at = 0;
    while (at < descriptor.size()) {
        const std::uint8_t prefix = descriptor[at];
        // The byte after a long item's prefix is its data size, behind a three-byte header; a size
        // running past the end moves at beyond the descriptor, and the loop ends.
        if (prefix == LongItemPrefix) {
            if (at + 1 >= descriptor.size()) break;
            at += 3 + std::size_t{descriptor[at + 1]};
            continue;
        }
        // The low two bits code the data size, with 3 meaning 4 bytes. Prefix 0x75 has 1 data
        // byte, type (0x75 >> 2) & 3 = 1 (global) and tag 7 (Report Size).
        const std::size_t dataSize = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
        if (at + 1 + dataSize > descriptor.size()) break;
        std::uint32_t value = 0;
        // The data bytes are little-endian: the first one is the lowest.
        for (std::size_t i = 0; i < dataSize; ++i) value |= std::uint32_t{descriptor[at + 1 + i]} << (8 * i);
        const std::uint8_t type = (prefix >> 2) & 0x3;
        const std::uint8_t tag = prefix >> 4;
        at += 1 + dataSize;

        if (type == TypeMain) {
            if (tag == TagInput) AddBits(inputs, state);
            if (tag == TagOutput) AddBits(outputs, state);
        } else if (type == TypeGlobal) {
            switch (tag) {
            case TagReportSize:
                state.ReportSize = value;
                break;
            case TagReportCount:
                state.ReportCount = value;
                break;
            case TagReportId:
                state.ReportId = value;
                // Any Report ID item, even one with value 0, marks the reports as numbered.
                numbered = true;
                break;
            case TagPush:
                pushed.push_back(state);
                break;
            case TagPop:
                // A Pop with no matching Push leaves the state as it is.
                if (!pushed.empty()) {
                    state = pushed.back();
                    pushed.pop_back();
                }
                break;
            default:
                break;
            }
        }
    }
    return {LongestReportBytes(inputs), LongestReportBytes(outputs), numbered};
}

}  // namespace tessarine
