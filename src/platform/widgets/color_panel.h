#pragma once

#include <QFrame>

#include "base/colors.h"

namespace tessarine {

// A small panel with a lowered bevel, filled with `color`.
class ColorPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(tessarine::WinColor color READ color WRITE setColor)

public:
    explicit ColorPanel(QWidget* parent = nullptr);

    WinColor color() const { return color_; }
    void setColor(WinColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WinColor color_ = clBtnFace;
};

}  // namespace tessarine
