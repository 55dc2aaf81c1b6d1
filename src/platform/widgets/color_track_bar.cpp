/*
 * A vertical bar that fills a gradient track from the bottom up to the current position and marks
 * that position with a line and an arrowhead on the right. Position maps linearly to y within
 * TrackRect, both in PositionAt for clicks and drags and in paintEvent for drawing. Both use
 * track.height() - 1 as the span, so min_ and max_ land on the track's bottom and top rows. Mouse
 * input goes through RunUserAction and setPosition, which emits posChanged only for a new value
 * inside the range.
 */
#include "platform/widgets/color_track_bar.h"

#include "platform/app/user_action.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "platform/widgets/win_color.h"

namespace tessarine {
namespace {

constexpr int kFrame = 2;      // sunken single border
constexpr int kArrowHalf = 5;  // half the arrow's height; also the track's end margins
constexpr int kArrowWidth = 7;

}  // namespace

ColorTrackBar::ColorTrackBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

// Narrowing the range pulls the position inside it without emitting posChanged; setMax does the
// same from above.
void ColorTrackBar::setMin(int value) {
    min_ = value;
    if (position_ < min_) position_ = min_;
    update();
}

void ColorTrackBar::setMax(int value) {
    max_ = value;
    if (position_ > max_) position_ = max_;
    update();
}

void ColorTrackBar::setPosition(int value) {
    // Out-of-range values are ignored rather than clamped, and only a real change emits
    // posChanged.
    if (value < min_ || value > max_ || value == position_) return;
    position_ = value;
    update();
    emit posChanged(this);
}

void ColorTrackBar::setColorFrom(WinColor color) {
    colorFrom_ = color;
    update();
}

void ColorTrackBar::setColorTo(WinColor color) {
    colorTo_ = color;
    update();
}

void ColorTrackBar::setArrowColor(WinColor color) {
    arrowColor_ = color;
    update();
}

QSize ColorTrackBar::sizeHint() const { return {30, 345}; }

QRect ColorTrackBar::TrackRect() const {
    const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    // Leaves 2 px on the left, room for the arrow plus 3 px on the right, and kArrowHalf at top
    // and bottom, so the arrowhead fits at either end.
    return inner.adjusted(2, kArrowHalf, -(kArrowWidth + 3), -kArrowHalf);
}

int ColorTrackBar::PositionAt(int y) const {
    const QRect track = TrackRect();
    // An empty or inverted range, or a track of one row or less, always maps to min_.
    if (max_ <= min_ || track.height() <= 1) return min_;
    // With bottom 310 and height 301, y = 160 gives 150 / 300 = 0.5; for 0 to 255 that is
    // lround(127.5) = 128.
    const double fraction = static_cast<double>(track.bottom() - y) / (track.height() - 1);
    const int value = min_ + static_cast<int>(std::lround(fraction * (max_ - min_)));
    // Clicks above or below the track clamp to max_ or min_.
    return value < min_ ? min_ : (value > max_ ? max_ : value);
}

void ColorTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));

    const QRect track = TrackRect();
    const int span = max_ - min_;
    // A zero span puts the marker at the bottom row.
    const double fraction = span > 0 ? static_cast<double>(position_ - min_) / span : 0;
    const int y = track.bottom() - static_cast<int>(std::lround(fraction * (track.height() - 1)));
    // Filled from the bottom up to the position; the gradient spans the whole track.
    QLinearGradient gradient(track.bottomLeft(), track.topLeft());
    gradient.setColorAt(0, ToQColor(colorFrom_));
    gradient.setColorAt(1, ToQColor(colorTo_));
    painter.fillRect(QRect(QPoint(track.left(), y), track.bottomRight()), gradient);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(track.adjusted(0, 0, -1, -1));
    const QColor arrow = ToQColor(arrowColor_);
    painter.setPen(arrow);
    painter.drawLine(track.left(), y, track.right(), y);
    const int tip = track.right() + 2;
    const QPolygon head(
        {QPoint(tip, y), QPoint(tip + kArrowWidth, y - kArrowHalf), QPoint(tip + kArrowWidth, y + kArrowHalf)});
    painter.setBrush(arrow);
    painter.drawPolygon(head);
    painter.setBrush(Qt::NoBrush);  // the style's frame would take it as a fill

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.frameShape = QFrame::StyledPanel;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

void ColorTrackBar::mousePressEvent(QMouseEvent* event) {
    // Only the left button sets the position, and moves count only while it is held down.
    if (!isEnabled() || event->button() != Qt::LeftButton) return;
    RunUserAction([&] { setPosition(PositionAt(event->position().toPoint().y())); });
}

void ColorTrackBar::mouseMoveEvent(QMouseEvent* event) {
    if (!isEnabled() || !(event->buttons() & Qt::LeftButton)) return;
    RunUserAction([&] { setPosition(PositionAt(event->position().toPoint().y())); });
}

}  // namespace tessarine
