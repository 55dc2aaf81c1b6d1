/*
 * Tests how a lamp's input report becomes display calls. A fake display records each call as one
 * string, in order. The helpers build the report bytes and run InterpretLampStatusReport on a
 * fresh SharedState with only WorkMode set. The cases cover the version and delay texts alone, the
 * WorkMode gate, the bar order, and reports shorter or longer than the eleven-byte layout.
 */
#include "lamp/lamp_status_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessarine {
namespace {

// The C locale writes decimals with a point and the Russian locale with a comma, so the delay
// cases expect only the separator to differ.
const QLocale kDot(QLocale::C);
const QLocale kComma(QLocale::Russian, QLocale::Russia);

// Records the display calls in order, as one string each.
class RecordingDisplay : public LampStatusDisplay {
public:
    std::vector<QString> calls;

    void SetStatusPanelText(const QString& text) override { calls.push_back(QStringLiteral("panel:") + text); }
    void SetLevelTrackBarPosition(Channel channel, int position) override {
        // The array is indexed by the channel's integer value, so the recorded names are right
        // only while Channel counts from 0 to 3 in R, Y, G, B order.
        static const char* const names[] = {"tbR", "tbY", "tbG", "tbB"};
        calls.push_back(QString::fromLatin1(names[static_cast<int>(channel)]) + QLatin1Char('=') +
                        QString::number(position));
    }
    void SetDelayCaption(const QString& caption) override { calls.push_back(QStringLiteral("lblZad:") + caption); }
};

// The input report's data bytes in the lamp's order, written out by number:
// these tests check the layout itself.
std::vector<std::uint8_t> Report(std::uint8_t r, std::uint8_t y, std::uint8_t g, std::uint8_t b, std::uint8_t delay,
                                 std::uint8_t major, std::uint8_t minor) {
    // Seven bytes are read, then four filler bytes make the report eleven bytes long; no expected
    // call depends on the filler.
    return {r, y, g, b, delay, major, minor, 0xAA, 0xBB, 0xCC, 0xDD};
}

std::vector<QString> Interpret(std::int32_t workMode, const std::vector<std::uint8_t>& data,
                               const QLocale& locale = kDot) {
    // A new state for each call keeps one case's state from leaking into the next.
    SharedState state;
    state.WorkMode = workMode;
    RecordingDisplay display;
    InterpretLampStatusReport(state, data, display, locale);
    return display.calls;
}

TEST(LampStatusReportTest, VersionTexts) {
    EXPECT_EQ(LampVersionText(1, 0), QStringLiteral(" Версия ПО МК: 1.0"));
    EXPECT_EQ(LampVersionText(1, 10), QStringLiteral(" Версия ПО МК: 1.10"));
    EXPECT_EQ(LampVersionText(2, 13), QStringLiteral(" Версия ПО МК: 2.13"));
    EXPECT_EQ(LampVersionText(255, 7), QStringLiteral(" Версия ПО МК: 255.7"));
}

TEST(LampStatusReportTest, DelayCaptionsRoundTheFloatHalfAwayFromZero) {
    const struct {
        std::uint8_t delay;
        const char* dot;
        const char* comma;
    } cases[] = {
        {1, "0.25", "0,25"}, {3, "0.76", "0,76"}, {75, "19.13", "19,13"}, {255, "65.03", "65,03"}, {0, "0.00", "0,00"},
    };
    for (const auto& c : cases) {
        // The unary plus prints the uint8_t delay as a number, not as a character, when a case
        // fails.
        EXPECT_EQ(LampDelayCaption(c.delay, kDot), QString::fromLatin1(c.dot) + QStringLiteral(" сек")) << +c.delay;
        EXPECT_EQ(LampDelayCaption(c.delay, kComma), QString::fromLatin1(c.comma) + QStringLiteral(" сек")) << +c.delay;
    }
}

TEST(LampStatusReportTest, OutsideModeOneOnlyTheVersionIsShown) {
    // 257 has a low byte of 1, so this case shows WorkMode is not cut to a byte before it is
    // compared with 1.
    for (std::int32_t mode : {0, 2, 3, 4, -1, 257}) {
        EXPECT_EQ(Interpret(mode, Report(9, 8, 7, 6, 1, 1, 0)),
                  (std::vector<QString>{QStringLiteral("panel: Версия ПО МК: 1.0")}))
            << mode;
    }
}

TEST(LampStatusReportTest, ModeOneMovesTheBarsInOrderThenShowsTheDelay) {
    // The panel comes first, then R, Y, G and B, then the caption; delay 255 in the comma locale
    // gives 65,03.
    EXPECT_EQ(Interpret(1, Report(9, 8, 7, 6, 255, 1, 10), kComma), (std::vector<QString>{
                                                                        QStringLiteral("panel: Версия ПО МК: 1.10"),
                                                                        QStringLiteral("tbR=9"),
                                                                        QStringLiteral("tbY=8"),
                                                                        QStringLiteral("tbG=7"),
                                                                        QStringLiteral("tbB=6"),
                                                                        QStringLiteral("lblZad:65,03 сек"),
                                                                    }));
}

TEST(LampStatusReportTest, ReportsShorterThanTheLayoutAreIgnored) {
    const auto full = Report(9, 8, 7, 6, 1, 1, 0);
    // Every size below eleven, including empty and ten, must give no call at all, not even the
    // version panel.
    for (std::size_t size : {0u, 1u, 6u, 7u, 10u}) {
        // Only `size` bytes are handed over; the sanitizer build catches any read beyond them.
        const std::vector<std::uint8_t> shorter(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_TRUE(Interpret(1, shorter).empty()) << size;
    }
}

TEST(LampStatusReportTest, LongerReportsUseTheirFirstElevenBytes) {
    auto longer = Report(1, 2, 3, 4, 3, 2, 13);
    // Pads to 63 bytes with 0x55; only the first eleven count, so version 2.13 and delay byte 3,
    // shown as 0.76, come through unchanged.
    longer.resize(63, 0x55);
    const auto calls = Interpret(1, longer);
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], QStringLiteral("panel: Версия ПО МК: 2.13"));
    EXPECT_EQ(calls[5], QStringLiteral("lblZad:0.76 сек"));
}

}  // namespace
}  // namespace tessarine
