/*
 * Shows a list of strings as exclusive radio buttons in a grid and reports the checked one by its
 * index. setItems and setColumns each store their value and call Rebuild, which deletes every
 * button, lays out new ones column by column, and re-checks the previously checked index if it
 * still exists. Each button's id in the group is its item index, so checkedId is the item index.
 */
#include "platform/widgets/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace tessarine {

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QGridLayout(this)) {
    group_->setExclusive(true);
    layout_->setContentsMargins(8, 4, 8, 4);
    layout_->setSpacing(2);
}

void RadioGroup::setItems(const QStringList& items) {
    items_ = items;
    Rebuild();
}

void RadioGroup::setColumns(int columns) {
    // Counts below 1 become 1, so Rebuild never divides by zero columns.
    columns_ = columns < 1 ? 1 : columns;
    Rebuild();
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    const int last = static_cast<int>(items_.size()) - 1;
    if (index > last) index = last;
    if (index < -1) index = -1;
    if (index == -1) {
        // An exclusive group cannot uncheck its checked button.
        group_->setExclusive(false);
        for (QAbstractButton* button : group_->buttons()) button->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    group_->button(index)->setChecked(true);
}

QRadioButton* RadioGroup::itemButton(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

void RadioGroup::Rebuild() {
    // Read before the buttons are deleted; checkedId gives -1 when none is checked.
    const int selected = itemIndex();
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    // Items fill the columns top to bottom, then left to right.
    const int count = static_cast<int>(items_.size());
    // Rows round up: 5 items in 2 columns give 3 rows, so item 3 lands at row 0, column 1. With no
    // items rows is 0, but the loop never runs to divide by it.
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items_[i], this);
        group_->addButton(button, i);
        layout_->addWidget(button, i % rows, i / rows);
    }
    // An old index beyond the new list checks nothing.
    setItemIndex(selected < count ? selected : -1);
}

}  // namespace tessarine
