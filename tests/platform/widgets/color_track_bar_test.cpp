/*
 * Tests ColorTrackBar with range 0 to 255 on a 30 by 345 widget. Positions set from code outside
 * the range are ignored, and posChanged fires only on a real change. The mouse sets a position
 * clamped to the range, with the top as the high end. Disabling blocks the mouse but not code.
 */
#include "platform/widgets/color_track_bar.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace tessarine {
namespace {

class ColorTrackBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar.setMin(0);
        bar.setMax(255);
        bar.resize(30, 345);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }

    ColorTrackBar bar;
};

TEST_F(ColorTrackBarTest, CodeSetsOnlyNewPositionsInRange) {
    struct Case {
        int set;
        int expected;
        int signals_;
    };
    // Traced from position 0: 300 and -1 are ignored with no signal; 0 is no change; 255 moves and
    // signals once; 255 again is no change; 17 moves and signals once.
    const Case cases[] = {{300, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {255, 255, 1}, {255, 255, 0}, {17, 17, 1}};
    QSignalSpy spy(&bar, &ColorTrackBar::posChanged);
    for (const Case& c : cases) {
        spy.clear();
        bar.setPosition(c.set);
        EXPECT_EQ(bar.position(), c.expected) << c.set;
        EXPECT_EQ(spy.count(), c.signals_) << c.set;
    }
}

TEST_F(ColorTrackBarTest, MouseSetsPositionClampedToTheRange) {
    QSignalSpy spy(&bar, &ColorTrackBar::posChanged);
    // The vertical middle maps to about half the range; a tolerance of 2 leaves the exact pixel
    // rounding open.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, bar.height() / 2));
    EXPECT_NEAR(bar.position(), 128, 2);
    // Dragging above the top clamps to the maximum, 255.
    QTest::mouseMove(&bar, QPoint(10, -50));  // dragged past the top
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(10, -50));
    EXPECT_EQ(bar.position(), 255);
    // The press and the drag each change the position once.
    EXPECT_EQ(spy.count(), 2);
    ASSERT_GT(spy.count(), 0);
    EXPECT_EQ(spy.at(0).at(0).value<QObject*>(), &bar);
}

TEST_F(ColorTrackBarTest, DisabledIgnoresTheMouseButNotTheCode) {
    bar.setEnabled(false);
    QSignalSpy spy(&bar, &ColorTrackBar::posChanged);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(bar.position(), 0);
    bar.setPosition(40);
    EXPECT_EQ(bar.position(), 40);
    // A disabled bar ignores the click and stays at 0, yet setPosition still moves it and signals.
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
}  // namespace tessarine
