/*
 * Paints a vertical level bar that fills from the bottom in proportion to where the position lies
 * in min..max, inside a one-pixel sunken frame. FilledHeight turns the position into pixel rows of
 * InnerRect, and both setPosition and paintEvent rely on it. setPosition clamps the value and
 * repaints only the band of rows that changed.
 */
#include "platform/widgets/gradient_progress_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/widgets/win_color.h"

namespace tessarine {

GradientProgressBar::GradientProgressBar(QWidget* parent) : QWidget(parent) {}

void GradientProgressBar::setMin(int value) {
    min_ = value;
    // Raising min can pull the position up with it. A position above the new min is left as it is.
    if (position_ < min_) position_ = min_;
    update();
}

void GradientProgressBar::setMax(int value) {
    max_ = value;
    if (position_ > max_) position_ = max_;
    update();
}

void GradientProgressBar::setPosition(int value) {
    // The value is clamped rather than rejected, so setPosition(150) with max 100 sets 100.
    const int clamped = value < min_ ? min_ : (value > max_ ? max_ : value);
    if (clamped == position_) return;
    // Only the rows between the old and the new top change; none when both
    // positions fill the same number of pixels.
    const int before = FilledHeight();
    position_ = clamped;
    const int after = FilledHeight();
    if (before == after) return;
    const QRect inner = InnerRect();
    // Going from 30 to 70 rows, the band starts 70 rows up from the bottom and is 40 rows high,
    // which covers just the rows between the old top and the new top.
    update(QRect(inner.left(), inner.bottom() - std::max(before, after) + 1, inner.width(), std::abs(after - before)));
}

// Leaves one pixel on each side for the frame.
QRect GradientProgressBar::InnerRect() const { return rect().adjusted(1, 1, -1, -1); }

int GradientProgressBar::FilledHeight() const {
    const int span = max_ - min_;
    // An empty or inverted range (max not above min) fills nothing.
    const double fraction = span > 0 ? static_cast<double>(position_ - min_) / span : 0;
    // With min 0, max 200, position 50 and an inner height of 98, 0.25 × 98 = 24.5 rounds away
    // from zero to 25 rows.
    return static_cast<int>(std::lround(fraction * InnerRect().height()));
}

void GradientProgressBar::setBarColorFrom(WinColor color) {
    barColorFrom_ = color;
    update();
}

void GradientProgressBar::setBarColorTo(WinColor color) {
    barColorTo_ = color;
    update();
}

void GradientProgressBar::setColor(WinColor color) {
    color_ = color;
    update();
}

void GradientProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = InnerRect();
    painter.fillRect(inner, ToQColor(color_));

    const int filled = FilledHeight();
    if (filled > 0) {
        // The gradient spans the whole bar, so a level's colour tells its height.
        QLinearGradient gradient(inner.bottomLeft(), inner.topLeft());
        gradient.setColorAt(0, ToQColor(barColorFrom_));
        gradient.setColorAt(1, ToQColor(barColorTo_));
        painter.fillRect(QRect(inner.left(), inner.bottom() - filled + 1, inner.width(), filled), gradient);
    }

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    frame.frameShape = QFrame::StyledPanel;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

}  // namespace tessarine
