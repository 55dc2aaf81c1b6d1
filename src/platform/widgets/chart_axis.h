#pragma once

class QCPAxis;

namespace tessarine {

// One axis of the spectrum chart as the program sets it: limits checked against
// each other. The user's mouse zoom and scroll move the limits unchecked; the
// limits read back are always the latest, whoever set them.
class ChartAxis {
public:
    explicit ChartAxis(QCPAxis* axis);
    ChartAxis(const ChartAxis&) = delete;
    ChartAxis& operator=(const ChartAxis&) = delete;

    // Kept for the form's sake; the program never lets the chart choose limits.
    bool automaticMinimum() const { return automatic_minimum_; }
    void setAutomaticMinimum(bool automatic) { automatic_minimum_ = automatic; }
    bool automaticMaximum() const { return automatic_maximum_; }
    void setAutomaticMaximum(bool automatic) { automatic_maximum_ = automatic; }

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    // Throws AxisException "Axis Minimum Value must be <= Maximum" when above the
    // current maximum; an equal value is accepted.
    void setMinimum(double value);
    // Throws AxisException "Axis Maximum Value must be >= Minimum" when below the
    // current minimum; an equal value is accepted.
    void setMaximum(double value);

    // The user's zoom and scroll, without the check.
    void zoomTo(double minimum, double maximum);
    // Back to the limits the program set last (undoing the user's zoom).
    void restoreLimits();

    QCPAxis* axis() const { return axis_; }

private:
    void Show();

    QCPAxis* axis_;
    double minimum_ = 0;
    double maximum_ = 5;
    double set_minimum_ = 0;
    double set_maximum_ = 5;
    bool automatic_minimum_ = false;
    bool automatic_maximum_ = false;
    bool showing_ = false;
};

}  // namespace tessarine
