#pragma once

#include <qcustomplot.h>
#include <QPixmap>

namespace tessarine {

// The chart's plot. With the composed repaint on, a repaint copies one opaque
// picture of everything beneath the topmost layer buffer (background and the
// lower buffers, composed once after each whole replot) and blends that
// buffer over it, in place of composing every buffer anew.
class SpectrumPlot : public QCustomPlot {
public:
    explicit SpectrumPlot(QWidget* parent = nullptr);

    void setComposedRepaint(bool composed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ComposeBeneath();

    bool composed_ = false;
    bool beneathStale_ = true;
    QPixmap beneath_;
};

}  // namespace tessarine
