#include <gtest/gtest.h>

#include "qstring_printer.h"

#include "locale_guard.h"
#include "platform/widgets/digit_display.h"
#include "platform/widgets/gradient_progress_bar.h"

namespace tessarine {
namespace {

TEST(DigitDisplayTest, ShowsTheGeneralNumberFormat) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {255, "255"}, {2.5, "2.5"}, {0.1 + 0.2, "0.3"}, {12345678, "12345678"}};
    DigitDisplay display;
    for (const auto& [value, shown] : cases) {
        display.setValue(value);
        EXPECT_EQ(display.text(), QString(shown)) << value;
        EXPECT_EQ(display.value(), value);
    }
    LocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    display.setValue(2.5);
    EXPECT_EQ(display.text(), "2,5");
}

TEST(GradientProgressBarTest, PositionIsClamped) {
    GradientProgressBar bar;
    bar.setMin(0);
    bar.setMax(255);
    const std::pair<int, int> cases[] = {{300, 255}, {-5, 0}, {128, 128}};
    for (const auto& [set, expected] : cases) {
        bar.setPosition(set);
        EXPECT_EQ(bar.position(), expected) << set;
    }
}

}  // namespace
}  // namespace tessarine
