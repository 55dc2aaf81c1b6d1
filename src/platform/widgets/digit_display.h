#pragma once

#include <QString>
#include <QWidget>

#include "base/colors.h"

namespace tessarine {

// A seven-segment number display over a horizontal convergent gradient. The value
// is shown in the general number format: no trailing zeros, the locale's decimal
// separator.
class DigitDisplay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(tessarine::WinColor gradientFromColor READ gradientFromColor WRITE setGradientFromColor)
    Q_PROPERTY(tessarine::WinColor gradientToColor READ gradientToColor WRITE setGradientToColor)
    Q_PROPERTY(tessarine::WinColor activeColor READ activeColor WRITE setActiveColor)
    Q_PROPERTY(tessarine::WinColor passiveColor READ passiveColor WRITE setPassiveColor)
    Q_PROPERTY(tessarine::WinColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    explicit DigitDisplay(QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    // What the display shows.
    QString text() const { return text_; }

    WinColor gradientFromColor() const { return gradientFrom_; }
    void setGradientFromColor(WinColor color);
    WinColor gradientToColor() const { return gradientTo_; }
    void setGradientToColor(WinColor color);
    // Lit segments.
    WinColor activeColor() const { return active_; }
    void setActiveColor(WinColor color);
    // Unlit segments.
    WinColor passiveColor() const { return passive_; }
    void setPassiveColor(WinColor color);
    WinColor backgroundColor() const { return background_; }
    void setBackgroundColor(WinColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_ = 0;
    QString text_;
    WinColor gradientFrom_ = clBtnFace;
    WinColor gradientTo_ = clBtnFace;
    WinColor active_ = clWhite;
    WinColor passive_ = clNavy;
    WinColor background_ = clNavy;
};

}  // namespace tessarine
