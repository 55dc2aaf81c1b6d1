/*
 * Paints a round lamp centred in the widget, lit with a radial highlight in colorOn or colorOff
 * depending on the status.
 */
#include "platform/widgets/led.h"

#include <QPainter>
#include <QRadialGradient>

#include "platform/widgets/win_color.h"

namespace tessarine {

Led::Led(QWidget* parent) : QWidget(parent) {}

void Led::setStatus(bool on) {
    if (on == status_) return;
    status_ = on;
    update();
}

void Led::setColorOn(WinColor color) {
    colorOn_ = color;
    update();
}

void Led::setColorOff(WinColor color) {
    colorOff_ = color;
    update();
}

void Led::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The largest centred square minus 2 px: a 16×20 widget gives 14, placed at (1, 3).
    const int side = qMin(width(), height()) - 2;
    const QRectF lamp((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QColor color = ToQColor(status_ ? colorOn_ : colorOff_);
    // The centre moves up-left by a fifth of the side to give an off-centre highlight. It fades
    // from a lighter tint to the full colour at 0.7 of the side.
    QRadialGradient glow(lamp.center() - QPointF(side / 5.0, side / 5.0), side * 0.7);
    glow.setColorAt(0, color.lighter(170));
    glow.setColorAt(1, color);
    painter.setPen(QPen(color.darker(200), 1));
    painter.setBrush(glow);
    painter.drawEllipse(lamp);
}

}  // namespace tessarine
