/*
 * Tests the spectrum chart's axis limits, its mouse and wheel zoom, its indexed series and its
 * cached layers against real on-screen pixels. The fixture shows a 633 by 348 chart with both axes
 * from 0 to 1000, and PixelAt turns data coordinates into plot pixels for simulated mouse input.
 * Zoom tests replot first so that the pixel mapping matches the current limits. The layer test
 * drives a cached and an uncached chart through the same steps and compares the screen with a
 * fresh grab after each one.
 */
#include "platform/widgets/spectrum_chart.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "platform/widgets/axis_exception.h"

namespace tessarine {
namespace {

class SpectrumChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart.resize(633, 348);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.bottomAxis().setMinimum(0);
        chart.bottomAxis().setMaximum(1000);
        chart.leftAxis().setMinimum(0);
        chart.leftAxis().setMaximum(1000);
        // Replotting right away fixes the axis-to-pixel mapping that PixelAt reads; without it the
        // mapping could still reflect the layout from before the limits were set.
        chart.plot()->replot(QCustomPlot::rpImmediateRefresh);
    }

    // The casts truncate the pixel position, which is why the zoom checks allow a tolerance of 5.
    QPoint PixelAt(double x, double y) const {
        return QPoint(static_cast<int>(chart.plot()->xAxis->coordToPixel(x)),
                      static_cast<int>(chart.plot()->yAxis->coordToPixel(y)));
    }

    SpectrumChart chart;
};

// A refused limit throws and leaves the earlier value in place, so the axis never has its minimum
// above its maximum.
TEST_F(SpectrumChartTest, LimitsThatWouldCrossAreRefusedAndKept) {
    ChartAxis& axis = chart.leftAxis();
    try {
        axis.setMinimum(1001);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "Axis Minimum Value must be <= Maximum");
    }
    EXPECT_EQ(axis.minimum(), 0);

    // After this call both limits are 1000, so setMaximum(999) would cross them.
    axis.setMinimum(1000);  // equal is accepted
    EXPECT_EQ(axis.minimum(), 1000);
    try {
        axis.setMaximum(999);
        FAIL() << "no error";
    } catch (const AxisException& error) {
        EXPECT_STREQ(error.what(), "Axis Maximum Value must be >= Minimum");
    }
    EXPECT_EQ(axis.maximum(), 1000);
    axis.setMaximum(1000);
    EXPECT_EQ(axis.maximum(), 1000);
}

TEST_F(SpectrumChartTest, MouseZoomMovesTheLimitsTheCheckUses) {
    QWidget* plot = chart.plot();
    // The box runs from (200, 300) to (400, 100), so the zoom should give x from 200 to 400 and y
    // from 100 to 300.
    const QPoint from = PixelAt(200, 300);
    const QPoint to = PixelAt(400, 100);
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(plot, to);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
    EXPECT_NEAR(chart.bottomAxis().minimum(), 200, 5);
    EXPECT_NEAR(chart.bottomAxis().maximum(), 400, 5);
    EXPECT_NEAR(chart.leftAxis().minimum(), 100, 5);
    EXPECT_NEAR(chart.leftAxis().maximum(), 300, 5);
    // The program's limit is checked against the zoomed one.
    EXPECT_THROW(chart.bottomAxis().setMinimum(500), AxisException);

    // Dragging up and to the left undoes the zoom.
    chart.plot()->replot(QCustomPlot::rpImmediateRefresh);
    // The same two pixels in reverse order form a drag up and to the left, which restores the full
    // 0 to 1000 range exactly.
    QTest::mousePress(plot, Qt::LeftButton, {}, to);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, from);
    EXPECT_EQ(chart.bottomAxis().minimum(), 0);
    EXPECT_EQ(chart.bottomAxis().maximum(), 1000);
}

TEST_F(SpectrumChartTest, WheelZoomAndRightDragScrollAreReadBack) {
    QWidget* plot = chart.plot();
    const QPoint centre = PixelAt(500, 500);
    // An angle delta of (0, 120) is one forward wheel notch; it zooms in around the centre, which
    // raises the bottom minimum and lowers the maximum.
    QWheelEvent wheel(centre, plot->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &wheel);
    EXPECT_GT(chart.bottomAxis().minimum(), 0);
    EXPECT_LT(chart.bottomAxis().maximum(), 1000);

    chart.plot()->replot(QCustomPlot::rpImmediateRefresh);
    const double before = chart.bottomAxis().minimum();
    // Dragging with the right button 50 pixels to the left scrolls the view toward larger x, so
    // the minimum read back grows.
    QTest::mousePress(plot, Qt::RightButton, {}, centre);
    QTest::mouseMove(plot, centre + QPoint(-50, 0));
    QTest::mouseRelease(plot, Qt::RightButton, {}, centre + QPoint(-50, 0));
    EXPECT_GT(chart.bottomAxis().minimum(), before);
}

TEST_F(SpectrumChartTest, SeriesTakePointsByIndex) {
    chart.addPoint(0, 21.5, 7);
    chart.addPoint(0, 43, 8);
    chart.addPoint(1, 21.5, 9);
    EXPECT_EQ(chart.pointCount(0), 2);
    EXPECT_EQ(chart.pointCount(1), 1);
    // A series index that was never filled reports no points rather than failing.
    EXPECT_EQ(chart.pointCount(2), 0);
    EXPECT_EQ(chart.pointAt(0, 1), QPointF(43, 8));
    // Clearing series 0 leaves series 1 untouched.
    chart.clearSeries(0);
    EXPECT_EQ(chart.pointCount(0), 0);
    EXPECT_EQ(chart.pointCount(1), 1);

    // Series start active, so only the series that is switched off reads false.
    chart.setSeriesActive(1, false);
    EXPECT_FALSE(chart.seriesActive(1));
    EXPECT_TRUE(chart.seriesActive(0));
}

// What the widget shows on its screen: the pixels its repaints left there.
QImage OnScreen(QWidget& widget) {
    // grabWindow takes coordinates within the top-level window, so the widget's origin is mapped
    // into that window first.
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whatever the chart goes through, with its cached layers it shows the
// pixels of the same chart drawn whole: series-only repaints keep up with
// the points, and a change of the limits or the background redraws the rest.
TEST(SpectrumChartLayersTest, CachedLayersShowWhatTheWholeChartShows) {
    SpectrumChart cached;
    SpectrumChart whole;
    // One chart keeps its cached layers and the other draws everything each time; the uncached
    // chart serves as the reference.
    whole.setCachedLayers(false);
    for (SpectrumChart* chart : {&cached, &whole}) {
        chart->resize(633, 348);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
    }
    // Both charts get the same step, then a short wait lets their queued repaints start.
    auto onBoth = [&](const std::function<void(SpectrumChart&)>& step) {
        step(cached);
        step(whole);
        QTest::qWait(20);
    };
    // Builds 513 points along a decaying, rippling curve whose form changes with shape. Bars go to
    // series 0 and the line, scaled by 0.8, to series 1. Only the chosen series are filled and
    // active, and queueReplot asks for a repaint without drawing at once.
    auto spectrum = [](double shape, bool bars, bool line) {
        return [=](SpectrumChart& chart) {
            chart.clearSeries(0);
            chart.clearSeries(1);
            chart.setSeriesActive(0, bars);
            chart.setSeriesActive(1, line);
            for (int bin = 0; bin <= 512; ++bin) {
                const double x = bin * 21.533203125;
                const double y = 900 * std::exp(-x / (600 * shape)) * (0.6 + 0.4 * std::cos(bin * 0.37 * shape));
                if (bars) chart.addPoint(0, x, y);
                if (line) chart.addPoint(1, x, y * 0.8);
            }
            chart.queueReplot();
        };
    };
    auto limits = [](int xMax, int yMax) {
        return [=](SpectrumChart& chart) {
            chart.bottomAxis().setMaximum(xMax);
            chart.leftAxis().setMaximum(yMax);
        };
    };
    // The steps alternate limit changes, series-only changes and background changes, because each
    // of these takes a different repaint path in the cached chart.
    const std::vector<std::pair<std::string, std::function<void(SpectrumChart&)>>> steps = {
        {"limits", limits(10000, 1000)},
        {"bars", spectrum(1, true, false)},
        {"next bars", spectrum(1.7, true, false)},
        {"new limits", limits(5000, 700)},
        {"bars after the limits", spectrum(2.3, true, false)},
        {"both", spectrum(1.2, true, true)},
        {"line", spectrum(0.8, false, true)},
        {"grey panel",
         [](SpectrumChart& chart) {
             chart.setColor(clGray);
             chart.setGradientVisible(false);
         }},
        {"bars on grey", spectrum(1.5, true, false)},
        {"gradient again", [](SpectrumChart& chart) { chart.setGradientVisible(true); }},
        {"bars on the gradient", spectrum(0.6, true, false)},
    };
    for (const auto& [name, step] : steps) {
        onBoth(step);
        // A loaded machine may need more than one wait for both repaints to
        // reach the screen; a real difference never goes away, so the wait is
        // long only when the test fails.
        const auto drawn = [&] { return whole.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // Polls for up to ten seconds until both screens match a fresh render of the uncached
        // chart.
        const bool settled =
            QTest::qWaitFor([&] { return OnScreen(cached) == drawn() && OnScreen(whole) == drawn(); }, 10000);
        EXPECT_TRUE(settled) << name;
        const QImage shown = OnScreen(cached);
        // These checks repeat the comparison so that a failure names the step that differs.
        EXPECT_EQ(shown, drawn()) << name;
        EXPECT_EQ(shown, OnScreen(whole)) << name;
    }
}

}  // namespace
}  // namespace tessarine
