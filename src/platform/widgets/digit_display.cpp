/*
 * Draws a number as seven-segment digits over a horizontal gradient that runs from the edges to
 * the middle. setValue formats the value once with FormatGeneral and keeps the text, so paintEvent
 * only lays out and draws characters. Each character is either a digit cell (kDigitWidth plus a
 * kCellGap) or a separator that takes only a gap. The whole string is centred, and a sunken frame
 * is drawn over the edges last.
 */
#include "platform/widgets/digit_display.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <array>

#include "platform/widgets/general_format.h"
#include "platform/widgets/win_color.h"

namespace tessarine {
namespace {

// A digit cell is 5 px wide and 10 px high, with 2 px between cells.
constexpr int kDigitWidth = 5;
constexpr int kDigitHeight = 10;
constexpr int kCellGap = 2;

// Segments a..g as bits 0..6: top, upper right, lower right, bottom, lower left,
// upper left, middle.
int SegmentsOf(QChar c) {
    // Indexed by digitValue, which is 0..9 for any character isDigit accepts.
    static constexpr std::array<int, 10> kDigits = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (c.isDigit()) return kDigits[static_cast<std::size_t>(c.digitValue())];
    if (c == u'-') return 0x40;
    if (c == u'E' || c == u'e') return 0x79;
    // Any other character, such as a '+' from an exponent like "1e+20", gives an empty cell of
    // full width.
    return 0;
}

bool IsSeparator(QChar c) { return c == u'.' || c == u','; }

void DrawSegments(QPainter& painter, QPoint origin, int segments, const QColor& color) {
    const int x0 = origin.x();
    const int x1 = origin.x() + kDigitWidth - 1;
    const int y0 = origin.y();
    // The middle row is shared by the upper and lower vertical segments, 5 px below the top.
    const int ym = origin.y() + kDigitHeight / 2;
    const int y1 = origin.y() + kDigitHeight - 1;
    const std::array<QLine, 7> lines = {QLine(x0, y0, x1, y0), QLine(x1, y0, x1, ym), QLine(x1, ym, x1, y1),
                                        QLine(x0, y1, x1, y1), QLine(x0, ym, x0, y1), QLine(x0, y0, x0, ym),
                                        QLine(x0, ym, x1, ym)};
    painter.setPen(color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Bit i of the mask lights lines[i], so the array order must match the bit order of the
        // segment table.
        if (segments & (1 << i)) painter.drawLine(lines[i]);
    }
}

}  // namespace

// The text is set at construction so the first paint shows a zero before any setValue.
DigitDisplay::DigitDisplay(QWidget* parent) : QWidget(parent), text_(FormatGeneral(0)) {}

void DigitDisplay::setValue(double value) {
    // The value is always stored, but a repaint happens only when the shown text changes: two
    // values that format to the same fifteen-digit text cause no repaint.
    value_ = value;
    const QString text = FormatGeneral(value);
    if (text == text_) return;
    text_ = text;
    update();
}

void DigitDisplay::setGradientFromColor(WinColor color) {
    gradientFrom_ = color;
    update();
}

void DigitDisplay::setGradientToColor(WinColor color) {
    gradientTo_ = color;
    update();
}

void DigitDisplay::setActiveColor(WinColor color) {
    active_ = color;
    update();
}

void DigitDisplay::setPassiveColor(WinColor color) {
    passive_ = color;
    update();
}

void DigitDisplay::setBackgroundColor(WinColor color) {
    background_ = color;
    update();
}

void DigitDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(background_));
    // Horizontal, converging: the from colour at both edges, the to colour mid-way.
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, ToQColor(gradientFrom_));
    gradient.setColorAt(0.5, ToQColor(gradientTo_));
    gradient.setColorAt(1, ToQColor(gradientFrom_));
    painter.fillRect(rect(), gradient);

    int width = 0;
    // For "-1.5": '-', '1' and '5' take 7 each and '.' takes 2, giving 23; removing the trailing
    // gap gives 21 px.
    for (const QChar c : text_) width += IsSeparator(c) ? kCellGap : kDigitWidth + kCellGap;
    width -= kCellGap;
    // Text wider than the widget gets a negative x and is clipped on both sides.
    QPoint origin((this->width() - width) / 2, (height() - kDigitHeight) / 2);
    const QColor active = ToQColor(active_);
    const QColor passive = ToQColor(passive_);
    for (const QChar c : text_) {
        if (IsSeparator(c)) {
            painter.setPen(active);
            // The dot sits on the bottom row of the last column of the gap before it, so it does
            // not need a cell of its own.
            painter.drawPoint(origin.x() - 1, origin.y() + kDigitHeight - 1);
            origin.rx() += kCellGap;
            continue;
        }
        // Unlit segments in the background colour are meant not to show.
        if (passive_ != background_) DrawSegments(painter, origin, 0x7F, passive);
        DrawSegments(painter, origin, SegmentsOf(c), active);
        origin.rx() += kDigitWidth + kCellGap;
    }

    // The frame is drawn after the digits so that it stays on top at the edges.
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    frame.frameShape = QFrame::StyledPanel;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

}  // namespace tessarine
