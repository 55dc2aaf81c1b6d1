#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "platform/widgets/radio_group.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/win_color.h"

namespace tessarine {
namespace {

TEST(RadioGroupTest, ItemIndexIsKeptWithinMinusOneAndTheLastItem) {
    RadioGroup group;
    group.setItems({"Столбцы", "Линия", "Оба"});
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {7, 2}, {-1, -1}, {1, 1}, {-5, -1}};
    for (const auto& [set, expected] : cases) {
        group.setItemIndex(set);
        EXPECT_EQ(group.itemIndex(), expected) << set;
    }
    EXPECT_FALSE(group.itemButton(0)->isChecked());
}

TEST(RadioGroupTest, DisablingDisablesItemsAndItemsFollowTheGroupColour) {
    RadioGroup group;
    group.setItems({"Максимум", "Среднее"});
    group.setColumns(2);
    group.setEnabled(false);
    EXPECT_FALSE(group.itemButton(1)->isEnabled());
    SetFontColor(&group, clGray);
    EXPECT_EQ(group.itemButton(1)->palette().color(QPalette::Active, QPalette::WindowText), ToQColor(clGray));
}

// A group holding an edit and a label without colours of their own and an edit
// with its own colour, as the layouts recolour them.
TEST(FontColorTest, ContainerColourReachesOnlyControlsWithoutTheirOwn) {
    QGroupBox group;
    auto* follower = new SpinEdit(&group);
    auto* label = new QLabel("От", &group);
    auto* own = new SpinEdit(&group);
    SetFontColor(own, clWhite);
    SetFontColor(&group, clWhite);

    for (const WinColor color : {clGray, clRed}) {
        SetFontColor(&group, color);
        EXPECT_EQ(FontColor(follower), color);
        EXPECT_EQ(follower->palette().color(QPalette::Active, QPalette::Text), ToQColor(color));
        EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), ToQColor(color));
        EXPECT_EQ(own->palette().color(QPalette::Active, QPalette::Text), ToQColor(clWhite));
        EXPECT_EQ(FontColor(own), clWhite);
        // The spin arrows keep the style's colour.
        EXPECT_EQ(follower->palette().color(QPalette::Active, QPalette::ButtonText),
                  QPalette().color(QPalette::Active, QPalette::ButtonText));
        EXPECT_EQ(own->palette().color(QPalette::Active, QPalette::ButtonText),
                  QPalette().color(QPalette::Active, QPalette::ButtonText));
    }

    // A label that gets its own colour keeps it from then on, also when it got
    // the colour it already showed through its group.
    SetFontColor(&group, clGray);
    SetFontColor(label, clGray);
    SetFontColor(&group, clNavy);
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), ToQColor(clGray));
    EXPECT_EQ(FontColor(label), clGray);
}

TEST(WinColorTest, ConvertsValuesAndSystemColours) {
    EXPECT_EQ(ToQColor(0x00128E04), QColor(0x04, 0x8E, 0x12));
    EXPECT_EQ(ToWinColor(QColor(0x04, 0x8E, 0x12)), 0x00128E04u);
    EXPECT_EQ(ToQColor(clBtnFace), QPalette().color(QPalette::Button));
}

}  // namespace
}  // namespace tessarine
