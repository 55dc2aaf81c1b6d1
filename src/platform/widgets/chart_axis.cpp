/*
 * Keeps an axis's limits in its own fields and pushes them to the QCPAxis through Show. Show
 * raises showing_, so the rangeChanged handler ignores the echo of its own setRange, while ranges
 * the plot changes itself are copied back. setMinimum and setMaximum also record both current
 * limits as the pair that restoreLimits returns to.
 */
#include "platform/widgets/chart_axis.h"

#include <qcustomplot.h>

#include "platform/widgets/axis_exception.h"

namespace tessarine {

ChartAxis::ChartAxis(QCPAxis* axis) : axis_(axis) {
    Show();
    // The plot's own wheel zoom arrives here as a range change.
    QObject::connect(axis_, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), axis_, [this](const QCPRange& range) {
        if (showing_) return;
        minimum_ = range.lower;
        maximum_ = range.upper;
    });
}

void ChartAxis::setMinimum(double value) {
    if (value > maximum_) throw AxisException("Axis Minimum Value must be <= Maximum");
    minimum_ = value;
    setMinimum_ = value;
    setMaximum_ = maximum_;
    Show();
}

void ChartAxis::setMaximum(double value) {
    if (value < minimum_) throw AxisException("Axis Maximum Value must be >= Minimum");
    maximum_ = value;
    setMinimum_ = minimum_;
    setMaximum_ = value;
    Show();
}

void ChartAxis::zoomTo(double minimum, double maximum) {
    // Reversed limits are swapped rather than refused, and they do not touch the recorded pair.
    if (minimum > maximum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    Show();
}

void ChartAxis::restoreLimits() {
    minimum_ = setMinimum_;
    maximum_ = setMaximum_;
    Show();
}

void ChartAxis::Show() {
    showing_ = true;
    // The plot draws no empty range: equal limits show a unit either side.
    if (QCPRange::validRange(minimum_, maximum_))
        axis_->setRange(minimum_, maximum_);
    else
        axis_->setRange(minimum_ - 1, maximum_ + 1);
    showing_ = false;
}

}  // namespace tessarine
