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
    bool automaticMinimum() const { return automaticMinimum_; }
    void setAutomaticMinimum(bool automatic) { automaticMinimum_ = automatic; }
    bool automaticMaximum() const { return automaticMaximum_; }
    void setAutomaticMaximum(bool automatic) { automaticMaximum_ = automatic; }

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
    double setMinimum_ = 0;
    double setMaximum_ = 5;
    bool automaticMinimum_ = false;
    bool automaticMaximum_ = false;
    bool showing_ = false;
};

}  // namespace tessarine
