#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hid/fake_hidapi/fake_hidapi.h"
#include "platform/hid/hid_report_lengths.h"

namespace tessarine {
namespace {

struct TLengthCase {
    std::string Name;
    std::vector<std::uint8_t> Descriptor;
    std::uint16_t Input;
    std::uint16_t Output;
    bool Numbered;
};

void PrintTo(const TLengthCase& c, std::ostream* out) { *out << c.Name; }

// Report Size (8 bits) and Report Count (n), then one main item.
std::vector<std::uint8_t> Field(std::uint8_t count, std::uint8_t mainItem) {
    return {0x75, 0x08, 0x95, count, mainItem, 0x02};
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

constexpr std::uint8_t Input = 0x81;
constexpr std::uint8_t Output = 0x91;
constexpr std::uint8_t Feature = 0xB1;

class ReportLengths : public ::testing::TestWithParam<TLengthCase> {};

TEST_P(ReportLengths, CountTheLongestReportOfEachKindWithItsIdByte) {
    const TLengthCase& c = GetParam();
    const THidReportLengths lengths = ReadReportLengths(c.Descriptor);
    EXPECT_EQ(lengths.InputReportByteLength, c.Input);
    EXPECT_EQ(lengths.OutputReportByteLength, c.Output);
    EXPECT_EQ(lengths.NumberedReports, c.Numbered);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ReportLengths,
    ::testing::Values(
        TLengthCase{"Empty", {}, 0, 0, false},
        TLengthCase{"UnnumberedInAndOut", fake_hidapi::MakeReportDescriptor(11, 20), 12, 21, false},
        TLengthCase{"OutputsOnly", Field(20, Output), 0, 21, false},
        // Several fields of one report add up; features do not count.
        TLengthCase{"FieldsAddUp", Join({Field(4, Output), Field(3, Output), Field(9, Feature)}), 0, 8, false},
        // 3 fields of 3 bits make 9 bits, that is 2 bytes.
        TLengthCase{"BitsRoundUpToBytes", {0x75, 0x03, 0x95, 0x03, 0x91, 0x02}, 0, 3, false},
        // With report ids the longest report of any id counts.
        TLengthCase{"NumberedTakeTheLongest",
                    Join({{0x85, 0x01}, Field(4, Output), {0x85, 0x02}, Field(8, Output), Field(2, Input)}), 3, 9,
                    true},
        // Pop brings back the report size pushed before it.
        TLengthCase{"PushAndPop",
                    Join({{0x75, 0x08, 0xA4, 0x75, 0x10, 0x95, 0x01, 0x91, 0x02, 0xB4, 0x95, 0x02, 0x91, 0x02}}), 0, 5,
                    false},
        // A long item is skipped whole.
        TLengthCase{"LongItemSkipped", Join({{0xFE, 0x02, 0x10, 0x91, 0x02}, Field(5, Output)}), 0, 6, false},
        // A truncated last item ends the walk; what came before counts.
        TLengthCase{"TruncatedTail", Join({Field(5, Output), {0x96, 0x10}}), 0, 6, false},
        // 4-byte item data: a huge report saturates at the largest length.
        TLengthCase{"HugeReportSaturates",
                    {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x91, 0x02},
                    0,
                    65535,
                    false}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace tessarine
