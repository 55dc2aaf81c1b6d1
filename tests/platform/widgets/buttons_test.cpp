#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <array>

#include "platform/widgets/gradient_button.h"
#include "platform/widgets/mode_button.h"

namespace tessarine {
namespace {

// Five buttons of group 1 and one of group 2 on one panel.
class ModeButtonTest : public ::testing::Test {
protected:
    // The five modes sit at y 0, 25, ... 100 in group 1 with modes[4] down, while other sits in
    // group 2 and is also down. Clicks are sent only after the panel is exposed.
    void SetUp() override {
        for (std::size_t i = 0; i < modes.size(); ++i) {
            modes[i] = new ModeButton(&panel);
            modes[i]->setGroupIndex(1);
            modes[i]->setGeometry(0, static_cast<int>(i) * 25, 100, 23);
        }
        other = new ModeButton(&panel);
        other->setGroupIndex(2);
        other->setGeometry(0, 200, 100, 23);
        other->setDown(true);
        modes[4]->setDown(true);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    // Counts only group 1, so other being down never affects it.
    int DownCount() const {
        int count = 0;
        for (const ModeButton* button : modes) count += button->isDown() ? 1 : 0;
        return count;
    }

    QWidget panel;
    // The panel owns every button as a child and deletes them.
    std::array<ModeButton*, 5> modes{};
    ModeButton* other = nullptr;
};

TEST_F(ModeButtonTest, ClickPutsDownReleasesOthersAndAlwaysEmits) {
    QSignalSpy spy(modes[1], &ModeButton::clicked);
    QTest::mouseClick(modes[1], Qt::LeftButton);
    EXPECT_TRUE(modes[1]->isDown());
    EXPECT_EQ(DownCount(), 1);
    // A click on a button that is already down keeps it down and still emits, so two clicks give
    // two signals, each carrying the button.
    QTest::mouseClick(modes[1], Qt::LeftButton);  // already down
    EXPECT_TRUE(modes[1]->isDown());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<QObject*>(), modes[1]);
    EXPECT_TRUE(other->isDown());  // another group is left alone
}

TEST_F(ModeButtonTest, SetDownByCodeChangesTheGroupSilently) {
    QSignalSpy spy(modes[2], &ModeButton::clicked);
    modes[2]->setDown(true);
    EXPECT_TRUE(modes[2]->isDown());
    EXPECT_FALSE(modes[4]->isDown());
    // A group is never left with none down: releasing the only down button by code has no effect,
    // and code changes emit no clicked.
    modes[2]->setDown(false);  // the last one down stays down
    EXPECT_TRUE(modes[2]->isDown());
    EXPECT_EQ(DownCount(), 1);
    EXPECT_EQ(spy.count(), 0);
}

TEST(GradientButtonTest, ClicksOnlyWhenEnabled) {
    GradientButton button;
    button.resize(119, 25);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy spy(&button, &GradientButton::clicked);
    // clicked carries the button itself as a QObject*.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QObject*>(), &button);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
}  // namespace tessarine
