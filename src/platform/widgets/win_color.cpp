#include "platform/widgets/win_color.h"

#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace tessarine {
namespace {

constexpr WinColor kSystemColorFlag = 0xFF000000;
constexpr const char* kFontColorProperty = "tessarineFontColor";

// The text roles a font colour stands for: labels, group captions, check and
// radio texts (WindowText), edit fields (Text) and buttons (ButtonText).
constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};

QColor SystemColor(unsigned index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5:
        return palette.color(QPalette::Base);  // window background
    case 8:
        return palette.color(QPalette::WindowText);  // window text
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 16:
        return palette.color(QPalette::Dark);  // button shadow
    case 17:
        return palette.color(QPalette::Disabled, QPalette::WindowText);  // grey text
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20:
        return palette.color(QPalette::Light);  // button highlight
    case 23:
        return palette.color(QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    case 15:
        return palette.color(QPalette::Button);  // button face
    default:
        return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(WinColor color) {
    if ((color & kSystemColorFlag) == kSystemColorFlag) return SystemColor(color & 0xFFu);
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

WinColor ToWinColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<WinColor>(rgb.red()) | (static_cast<WinColor>(rgb.green()) << 8) |
           (static_cast<WinColor>(rgb.blue()) << 16);
}

void SetFontColor(QWidget* widget, WinColor color) {
    const QColor qcolor = ToQColor(color);
    QPalette palette = widget->palette();
    // The disabled look stays the style's, so disabled texts read as disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : kTextRoles) {
            // A spin box's own colour is its field text alone: the style paints the
            // arrows in the other text roles, and white arrows on a white button vanish.
            if (role != QPalette::Text && qobject_cast<QAbstractSpinBox*>(widget) != nullptr) continue;
            palette.setColor(group, role, qcolor);
        }
    }
    widget->setPalette(palette);
    widget->setProperty(kFontColorProperty, QVariant::fromValue<uint>(color));
    widget->update();
}

WinColor FontColor(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant stored = w->property(kFontColorProperty);
        if (stored.isValid()) return stored.value<uint>();
        if (w->isWindow()) break;
    }
    return ToWinColor(widget->palette().color(QPalette::Active, QPalette::WindowText));
}

}  // namespace tessarine
