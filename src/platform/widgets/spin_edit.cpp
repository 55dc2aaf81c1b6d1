#include "platform/widgets/spin_edit.h"

#include "platform/app/user_action.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <cmath>

#include "base/fixed_decimal.h"
#include "platform/widgets/win_color.h"

namespace tessarine {
namespace {

bool IsClipboardKey(QKeyEvent* key) {
    return key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
           key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // The text is the value: the base class keeps no value of its own to sync.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignCenter);
    // The arrows are drawn in ButtonText: pinned here, so no container's text
    // colour (white on the channel groups) can hide them on the button face.
    QPalette arrows = palette();
    const QPalette application = QGuiApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        arrows.setColor(group, QPalette::ButtonText, application.color(group, QPalette::ButtonText));
    }
    setPalette(arrows);
    lineEdit()->installEventFilter(this);
    lineEdit()->setText(Format(0));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::OnTextChanged);
}

void SpinEdit::setDecimal(int digits) {
    decimal_ = digits < 0 ? 0 : digits;
    if (const auto shown = ParseFixedDecimal(lineEdit()->text())) lineEdit()->setText(Format(*shown));
}

double SpinEdit::value() const { return ParseFixedDecimal(lineEdit()->text()).value_or(minValue_); }

void SpinEdit::setValue(double value) {
    const QString text = Format(Clamp(value));
    if (text == lineEdit()->text()) return;
    ++settingByCode_;
    lineEdit()->setText(text);
    --settingByCode_;
    // Raised here rather than from the text notice, so a handler's error
    // reaches the code that set the value.
    EmitIfChanged();
}

void SpinEdit::setColor(WinColor color) {
    color_ = color;
    QPalette field = palette();
    field.setColor(QPalette::All, QPalette::Base, ToQColor(color));
    setPalette(field);
    update();
}

void SpinEdit::stepBy(int steps) {
    // The spin buttons, the arrow keys and the wheel are the user's.
    RunUserAction([&] { setValue(value() + steps * increment_); });
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const double current = value();
    StepEnabled enabled = StepNone;
    if (current < maxValue_) enabled |= StepUpEnabled;
    if (current > minValue_) enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
    // Only what a number is written with may be typed.
    const QLocale locale;
    for (const QChar c : input) {
        if (c.isDigit() || c == u'-' || c == u'+') continue;
        if (decimal_ > 0 && (locale.decimalPoint() == QString(c))) continue;
        return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

bool SpinEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsClipboardKey(key)) {
            // Claimed so no window shortcut takes it, then dropped.
            key->accept();
            return true;
        }
    }
    return QAbstractSpinBox::event(event);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (IsClipboardKey(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The middle button pastes the selection on X11.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
            break;
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        default:
            break;
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

void SpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The standard menu offers the clipboard; this edit offers none.
    event->accept();
}

void SpinEdit::OnTextChanged(const QString& text) {
    if (rewriting_) return;
    if (const auto typed = ParseFixedDecimal(text)) {
        const double clamped = Clamp(*typed);
        if (clamped != *typed) {
            rewriting_ = true;
            lineEdit()->setText(Format(clamped));
            rewriting_ = false;
        }
    }
    if (settingByCode_ > 0) return;
    // Typed by the user: the keystroke is where the action ends.
    RunUserAction([&] { EmitIfChanged(); });
}

void SpinEdit::EmitIfChanged() {
    const double current = value();
    if (current != valueAtLastChange_) {
        valueAtLastChange_ = current;
        emit changed(this);
    }
}

QString SpinEdit::Format(double value) const { return FormatFixedDecimal(value, decimal_, 0); }

double SpinEdit::Clamp(double value) const {
    if (std::isnan(value) || value < minValue_) return minValue_;
    if (value > maxValue_) return maxValue_;
    return value;
}

}  // namespace tessarine
