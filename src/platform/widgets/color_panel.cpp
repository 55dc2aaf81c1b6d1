/*
 * Fills the panel with the stored color, then lets QFrame draw its sunken bevel over it.
 */
#include "platform/widgets/color_panel.h"

#include <QPainter>

#include "platform/widgets/win_color.h"

namespace tessarine {

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ColorPanel::setColor(WinColor color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void ColorPanel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(color_));
    }
    QFrame::paintEvent(event);
}

}  // namespace tessarine
