#pragma once

#include <QColor>

#include "base/colors.h"

class QWidget;

namespace tessarine {

// Windows colour value to a Qt colour. System colours (high byte 0xFF) take the
// application palette's current colour: clBtnFace the button colour,
// clWindowText the window-text colour.
QColor ToQColor(WinColor color);

// Qt colour to a Windows colour value (0x00BBGGRR), alpha dropped.
WinColor ToWinColor(const QColor& color);

// Text colour of a widget through its palette. Children that never had a font
// colour of their own follow their container's (palette propagation); a widget
// whose own colour was set keeps it when its container changes.
void SetFontColor(QWidget* widget, WinColor color);

// The text colour in force on a widget: its own, else its nearest container's,
// as last set through SetFontColor; otherwise read from the palette.
WinColor FontColor(const QWidget* widget);

}  // namespace tessarine
