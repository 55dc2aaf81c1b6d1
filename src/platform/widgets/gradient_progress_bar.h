#pragma once

#include <QWidget>

#include "base/colors.h"

namespace tessarine {

// A vertical level bar: the part up to the position drawn with a gradient, the
// rest in `color`. Position is clamped to min..max; no signal.
class GradientProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(tessarine::WinColor barColorFrom READ barColorFrom WRITE setBarColorFrom)
    Q_PROPERTY(tessarine::WinColor barColorTo READ barColorTo WRITE setBarColorTo)
    Q_PROPERTY(tessarine::WinColor color READ color WRITE setColor)

public:
    explicit GradientProgressBar(QWidget* parent = nullptr);

    int min() const { return min_; }
    void setMin(int value);
    int max() const { return max_; }
    void setMax(int value);
    int position() const { return position_; }
    void setPosition(int value);

    WinColor barColorFrom() const { return barColorFrom_; }
    void setBarColorFrom(WinColor color);
    WinColor barColorTo() const { return barColorTo_; }
    void setBarColorTo(WinColor color);
    WinColor color() const { return color_; }
    void setColor(WinColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect InnerRect() const;
    // Pixel rows of the inner area that the position fills.
    int FilledHeight() const;

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    WinColor barColorFrom_ = clBlack;
    WinColor barColorTo_ = clWhite;
    WinColor color_ = clBtnFace;
};

}  // namespace tessarine
