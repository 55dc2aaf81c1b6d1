#pragma once

class QCPAxis;

namespace tessarine {

// One axis of the spectrum chart as the program sets it: limits checked against
// each other. The user's mouse zoom and scroll move the limits unchecked; the
// limits read back are always the axis's current range.
class ChartAxis {
public:
    explicit ChartAxis(QCPAxis* axis) : axis_(axis) {}

    bool automaticMinimum() const { return automatic_minimum_; }
    void setAutomaticMinimum(bool automatic) { automatic_minimum_ = automatic; }
    bool automaticMaximum() const { return automatic_maximum_; }
    void setAutomaticMaximum(bool automatic) { automatic_maximum_ = automatic; }

    double minimum() const;
    double maximum() const;
    // Throws AxisException "Axis Minimum Value must be <= Maximum" when above the
    // current maximum; an equal value is accepted.
    void setMinimum(double value);
    // Throws AxisException "Axis Maximum Value must be >= Minimum" when below the
    // current minimum; an equal value is accepted.
    void setMaximum(double value);

    QCPAxis* axis() const { return axis_; }

private:
    QCPAxis* axis_;
    bool automatic_minimum_ = false;
    bool automatic_maximum_ = false;
};

}  // namespace tessarine
