/*
 * Implements a push-style button that works as a latching mode switch within its group. A press
 * followed by a release inside the button calls Click, which releases same-group siblings, latches
 * this button and emits clicked. setDown follows the same group rules but emits nothing.
 */
#include "platform/widgets/mode_button.h"

#include "platform/app/user_action.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace tessarine {

ModeButton::ModeButton(QWidget* parent) : QWidget(parent) {
    // A speed button takes no focus.
    setFocusPolicy(Qt::NoFocus);
}

void ModeButton::setText(const QString& text) {
    text_ = text;
    update();
}

void ModeButton::setDown(bool down) {
    // In a group one button is always down: only pressing another releases it.
    if (!down && groupIndex_ != 0) return;
    // Siblings are released even when this button is already down, which clears any extra down
    // buttons in the group.
    if (down) ReleaseOthers();
    if (down_ == down) return;
    down_ = down;
    update();
}

QSize ModeButton::sizeHint() const { return {100, 23}; }

void ModeButton::Click() {
    ReleaseOthers();
    // Outside a group, a click leaves the down state alone and only emits.
    if (groupIndex_ != 0) {
        down_ = true;
    }
    update();
    emit clicked(this);
}

void ModeButton::ReleaseOthers() {
    // The group holds only direct children of the same parent. Without a parent there is no group.
    if (groupIndex_ == 0 || parentWidget() == nullptr) return;
    for (ModeButton* other : parentWidget()->findChildren<ModeButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
            other->down_ = false;
            other->update();
        }
    }
}

void ModeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text_;
    // The sunken look shows while the button is latched and also while the mouse is held on it.
    if (down_ || pressed_)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void ModeButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

// A quick second click arrives as a double click; it is a press all the same.
void ModeButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ModeButton::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release that ends a press begun here counts.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // Releasing outside cancels the click, and the repaint removes the sunken look. Click repaints
    // on its own.
    if (rect().contains(event->position().toPoint()))
        RunUserAction([&] { Click(); });
    else
        update();
}

}  // namespace tessarine
