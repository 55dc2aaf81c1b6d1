#pragma once

#include <QWidget>

#include "base/colors.h"

namespace tessarine {

// A round lamp: colorOn while status is true, colorOff otherwise.
class Led : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool status READ status WRITE setStatus)
    Q_PROPERTY(tessarine::WinColor colorOn READ colorOn WRITE setColorOn)
    Q_PROPERTY(tessarine::WinColor colorOff READ colorOff WRITE setColorOff)

public:
    explicit Led(QWidget* parent = nullptr);

    bool status() const { return status_; }
    void setStatus(bool on);
    WinColor colorOn() const { return color_on_; }
    void setColorOn(WinColor color);
    WinColor colorOff() const { return color_off_; }
    void setColorOff(WinColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool status_ = false;
    WinColor color_on_ = clLime;
    WinColor color_off_ = clGray;
};

}  // namespace tessarine
