/*
 * Checks what two display widgets show: the digit display's text for set values, including under a
 * comma locale, and the level bar's clamped position and on-screen pixels. The bar test grabs the
 * real window after each position change and compares it with a full repaint, so it needs the
 * window exposed on a screen.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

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
    // The locale changes after the display exists, so the comma in "2,5" shows that each setValue
    // formats with the default locale of that moment; the guard restores the old locale when the
    // test ends.
    LocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    display.setValue(2.5);
    EXPECT_EQ(display.text(), "2,5");
}

TEST(GradientProgressBarTest, PositionIsClamped) {
    GradientProgressBar bar;
    bar.setMin(0);
    bar.setMax(255);
    // 300 lies above the maximum 255 and -5 below the minimum 0, so each is held at that limit;
    // 128 passes unchanged.
    const std::pair<int, int> cases[] = {{300, 255}, {-5, 0}, {128, 128}};
    for (const auto& [set, expected] : cases) {
        bar.setPosition(set);
        EXPECT_EQ(bar.position(), expected) << set;
    }
}

// A level bar repaints only the rows its position changed: what it shows
// after a run of positions is the bar drawn afresh at the last one.
TEST(GradientProgressBarTest, PartialRepaintsLeaveTheFreshBar) {
    QWidget window;
    window.resize(60, 300);
    GradientProgressBar bar(&window);
    bar.setGeometry(8, 10, 22, 277);
    bar.setMin(0);
    bar.setMax(255);
    bar.setBarColorFrom(0x0006003C);
    bar.setBarColorTo(clRed);
    bar.setColor(clGreen);
    window.show();
    // A grab before the window is exposed would not hold the bar's pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto shown = [&] {
        return window.screen()
            ->grabWindow(window.winId(), bar.x(), bar.y(), bar.width(), bar.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The run mixes big jumps with one-step moves (200 to 201, 255 to 254) and returns to 0, so
    // both long and single-row partial repaints are covered.
    for (int position : {0, 200, 201, 37, 255, 254, 3, 0, 128}) {
        bar.setPosition(position);
        // The short wait lets the repaint queued by setPosition reach the screen before the grab.
        QTest::qWait(10);
        const QImage afterTheChange = shown();
        // repaint() paints the whole bar at once, so the second grab is the fresh drawing the
        // partial result must equal.
        bar.repaint();
        EXPECT_TRUE(afterTheChange == shown()) << "at " << position;
    }
}

}  // namespace
}  // namespace tessarine
