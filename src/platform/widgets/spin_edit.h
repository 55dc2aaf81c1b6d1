#pragma once

#include <QAbstractSpinBox>

#include "base/colors.h"

namespace tessarine {

// A number field with up and down buttons. The text is the value: reading parses
// it with the locale's decimal separator, writing clamps to minValue..maxValue and
// shows `decimal` digits. changed(sender) fires inside the write or the keystroke
// whenever the value differs from the value at the previous changed.
// Clipboard commands are refused.
// Set minValue, maxValue and decimal before value (a value is clamped when set).
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int decimal READ decimal WRITE setDecimal)
    Q_PROPERTY(double increment READ increment WRITE setIncrement)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(tessarine::WinColor color READ color WRITE setColor)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    // Digits after the decimal separator; 0 makes an integer edit.
    int decimal() const { return decimal_; }
    void setDecimal(int digits);
    double increment() const { return increment_; }
    void setIncrement(double step) { increment_ = step; }

    // The text's value; minValue when the text does not parse.
    double value() const;
    void setValue(double value);

    // Field colour.
    WinColor color() const { return color_; }
    void setColor(WinColor color);

    void stepBy(int steps) override;

signals:
    void changed(QObject* sender);

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    // Raises changed when the value differs from the value at the last one.
    void EmitIfChanged();
    QString Format(double value) const;
    double Clamp(double value) const;

    double minValue_ = 0;
    double maxValue_ = 100;
    int decimal_ = 0;
    double increment_ = 1;
    WinColor color_ = 0xFF000005;  // the system window colour
    double valueAtLastChange_ = 0;
    bool rewriting_ = false;
    // Nonzero while the code sets the text: the change is raised after the
    // text is in place, in the caller's own frame.
    int settingByCode_ = 0;
};

}  // namespace tessarine
