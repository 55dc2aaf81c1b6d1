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
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void GradientButton::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void GradientButton::setButtonColorFrom(WinColor color) { normal_from_ = color; update(); }
void GradientButton::setButtonColorTo(WinColor color) { normal_to_ = color; update(); }
void GradientButton::setButtonHotColorFrom(WinColor color) { hot_from_ = color; update(); }
void GradientButton::setButtonHotColorTo(WinColor color) { hot_to_ = color; update(); }
void GradientButton::setButtonSelectedColorFrom(WinColor color) { selected_from_ = color; update(); }
void GradientButton::setButtonSelectedColorTo(WinColor color) { selected_to_ = color; update(); }
void GradientButton::setButtonSeparatorColor(WinColor color) { separator_ = color; update(); }
void GradientButton::setHotTrackFontColor(WinColor color) { hot_font_ = color; update(); }

void GradientButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    WinColor from = normal_from_;
    WinColor to = normal_to_;
    if (pressed_ && hot_) {
        from = selected_from_;
        to = selected_to_;
    } else if (hot_) {
        from = hot_from_;
        to = hot_to_;
    }
    QLinearGradient face(rect().topLeft(), rect().bottomLeft());
    face.setColorAt(0, ToQColor(from));
    face.setColorAt(1, ToQColor(to));
    painter.fillRect(rect(), face);
    painter.setPen(ToQColor(separator_));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());

    // The caption keeps its colour when disabled: the layouts grey it themselves.
    painter.setPen(hot_ ? ToQColor(hot_font_) : palette().color(QPalette::Active, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void GradientButton::enterEvent(QEnterEvent*) {
    if (!isEnabled()) return;
    hot_ = true;
    update();
}

void GradientButton::leaveEvent(QEvent*) {
    hot_ = false;
    update();
}

void GradientButton::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

void GradientButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    if (isEnabled() && rect().contains(event->position().toPoint())) {
        RunUserAction([&] { emit clicked(this); });
    }
}

void GradientButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            hot_ = false;
            pressed_ = false;
        } else {
            hot_ = underMouse();
        }
        update();
    }
    QWidget::changeEvent(event);
}


}  // namespace tessarine
