/*
 * Paints a two-colour vertical gradient button whose face is chosen from the hot_ and pressed_
 * flags. Enter and leave events set hot_, and a left press sets pressed_. A left release inside
 * the widget emits clicked through RunUserAction. changeEvent resets both flags when the button is
 * disabled, so it shows no stale state.
 */
#include "platform/widgets/gradient_button.h"

#include "platform/app/user_action.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/win_color.h"

namespace tessarine {

GradientButton::GradientButton(QWidget* parent) : QWidget(parent) {
    QFont caption_font(QStringLiteral("Tahoma"));
    caption_font.setPointSize(8);
    caption_font.setBold(true);
    setFont(caption_font);
    // The button never takes keyboard focus from a click.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void GradientButton::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void GradientButton::setButtonColorFrom(WinColor color) {
    normalFrom_ = color;
    update();
}
void GradientButton::setButtonColorTo(WinColor color) {
    normalTo_ = color;
    update();
}
void GradientButton::setButtonHotColorFrom(WinColor color) {
    hotFrom_ = color;
    update();
}
void GradientButton::setButtonHotColorTo(WinColor color) {
    hotTo_ = color;
    update();
}
void GradientButton::setButtonSelectedColorFrom(WinColor color) {
    selectedFrom_ = color;
    update();
}
void GradientButton::setButtonSelectedColorTo(WinColor color) {
    selectedTo_ = color;
    update();
}
void GradientButton::setButtonSeparatorColor(WinColor color) {
    separator_ = color;
    update();
}
void GradientButton::setHotTrackFontColor(WinColor color) {
    hotFont_ = color;
    update();
}

void GradientButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    WinColor from = normalFrom_;
    WinColor to = normalTo_;
    // The selected face shows only while the button is pressed and the mouse is over it. A press
    // dragged outside shows the normal face.
    if (pressed_ && hot_) {
        from = selectedFrom_;
        to = selectedTo_;
    } else if (hot_) {
        from = hotFrom_;
        to = hotTo_;
    }
    QLinearGradient face(rect().topLeft(), rect().bottomLeft());
    face.setColorAt(0, ToQColor(from));
    face.setColorAt(1, ToQColor(to));
    painter.fillRect(rect(), face);
    painter.setPen(ToQColor(separator_));
    // The separator is the one-pixel line along the bottom row.
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());

    // The caption keeps its colour when disabled: the layouts grey it themselves.
    painter.setPen(hot_ ? ToQColor(hotFont_) : palette().color(QPalette::Active, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void GradientButton::enterEvent(QEnterEvent*) {
    // A disabled button ignores entering, so it never looks hot.
    if (!isEnabled()) return;
    hot_ = true;
    update();
}

void GradientButton::leaveEvent(QEvent*) {
    // Leaving always clears hot_, even when disabled.
    hot_ = false;
    update();
}

void GradientButton::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

void GradientButton::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release that ends a press begun here counts. A press made while disabled never set
    // pressed_.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    // Releasing outside the rect cancels the click, and so does being disabled in the meantime.
    if (isEnabled() && rect().contains(event->position().toPoint())) {
        RunUserAction([&] { emit clicked(this); });
    }
}

void GradientButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Disabling drops a press in progress, so a later release cannot emit a click.
        if (!isEnabled()) {
            hot_ = false;
            pressed_ = false;
        } else {
            // The enter event was ignored while disabled, so hot_ is taken from underMouse
            // instead.
            hot_ = underMouse();
        }
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace tessarine
