#pragma once

#include <QWidget>

#include "base/colors.h"

namespace tessarine {

// A framed vertical bar, minimum at the bottom, filled with a gradient up to the
// position, which an arrow marks. posChanged(sender) fires at once whenever the
// position changes, by code or by the mouse. Disabled, it keeps its colours and
// ignores the mouse.
class ColorTrackBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(tessarine::WinColor colorFrom READ colorFrom WRITE setColorFrom)
    Q_PROPERTY(tessarine::WinColor colorTo READ colorTo WRITE setColorTo)
    Q_PROPERTY(tessarine::WinColor arrowColor READ arrowColor WRITE setArrowColor)

public:
    explicit ColorTrackBar(QWidget* parent = nullptr);

    int min() const { return min_; }
    void setMin(int value);
    int max() const { return max_; }
    void setMax(int value);
    int position() const { return position_; }
    // Outside min..max or equal to the current position: ignored.
    void setPosition(int value);

    WinColor colorFrom() const { return colorFrom_; }
    void setColorFrom(WinColor color);
    WinColor colorTo() const { return colorTo_; }
    void setColorTo(WinColor color);
    WinColor arrowColor() const { return arrowColor_; }
    void setArrowColor(WinColor color);

    QSize sizeHint() const override;

signals:
    void posChanged(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect TrackRect() const;
    int PositionAt(int y) const;

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    WinColor colorFrom_ = clBlack;
    WinColor colorTo_ = clWhite;
    WinColor arrowColor_ = clBlack;
};

}  // namespace tessarine
