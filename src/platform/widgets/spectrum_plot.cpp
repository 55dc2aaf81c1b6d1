#include "platform/widgets/spectrum_plot.h"

namespace tessarine {

SpectrumPlot::SpectrumPlot(QWidget* parent) : QCustomPlot(parent) {
    // Every whole replot may have changed a lower buffer or the background.
    connect(this, &QCustomPlot::afterReplot, this, [this] { beneathStale_ = true; });
}

void SpectrumPlot::setComposedRepaint(bool composed) {
    composed_ = composed;
    beneathStale_ = true;
    beneath_ = QPixmap();
}

void SpectrumPlot::ComposeBeneath() {
    if (beneath_.size() != size()) beneath_ = QPixmap(size());
    // The same steps, in the same order, as a repaint of the whole plot.
    QCPPainter painter(&beneath_);
    if (mBackgroundBrush.style() != Qt::NoBrush) painter.fillRect(mViewport, mBackgroundBrush);
    drawBackground(&painter);
    for (qsizetype k = 0; k + 1 < mPaintBuffers.size(); ++k) mPaintBuffers[k]->draw(&painter);
    beneathStale_ = false;
}

void SpectrumPlot::paintEvent(QPaintEvent* event) {
    if (!composed_ || mPaintBuffers.size() < 2 || !qFuzzyCompare(devicePixelRatioF(), mBufferDevicePixelRatio) ||
        hasInvalidatedPaintBuffers() || mBackgroundBrush.style() != Qt::NoBrush) {
        QCustomPlot::paintEvent(event);
        return;
    }
    if (beneathStale_ || beneath_.size() != size()) ComposeBeneath();
    QCPPainter painter(this);
    if (!painter.isActive()) return;
    painter.drawPixmap(0, 0, beneath_);
    mPaintBuffers.last()->draw(&painter);
}

}  // namespace tessarine
