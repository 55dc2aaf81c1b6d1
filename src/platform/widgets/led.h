/*
 * Declares a round lamp widget with a boolean status and one colour for each state, all exposed as
 * Qt properties.
 */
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
    // Repaints only when the status actually changes.
    void setStatus(bool on);
    WinColor colorOn() const { return colorOn_; }
    void setColorOn(WinColor color);
    WinColor colorOff() const { return colorOff_; }
    void setColorOff(WinColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The lamp starts off, so it shows colorOff until the status is set.
    bool status_ = false;
    WinColor colorOn_ = clLime;
    WinColor colorOff_ = clGray;
};

}  // namespace tessarine
