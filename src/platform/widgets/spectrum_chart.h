#pragma once

#include <QFrame>
#include <QPoint>
#include <QPointF>
#include <array>

#include "base/colors.h"
#include "platform/widgets/chart_axis.h"

class QCustomPlot;
class QCPAbstractPlottable;
class QRubberBand;

namespace tessarine {

class SpectrumPlot;

// The spectrum chart: series 0 bars "BarSignal", 1 line "LineSignal", 2 line
// "Ограничитель", reached by index. Adding points does not repaint; queueReplot
// asks for one repaint from the event loop. The series are drawn on a layer of
// their own: while nothing else changed, a queued replot redraws that layer
// alone over the cached rest (background gradient, grid, labels, title). The user zooms with the wheel or by
// dragging a rectangle with the left button down and to the right (dragging up or
// to the left undoes the zoom), and scrolls by dragging with the right button.
class SpectrumChart : public QFrame {
    Q_OBJECT
    Q_PROPERTY(tessarine::WinColor color READ color WRITE setColor)
    Q_PROPERTY(bool gradientVisible READ gradientVisible WRITE setGradientVisible)

public:
    static constexpr int kSeriesCount = 3;

    explicit SpectrumChart(QWidget* parent = nullptr);

    void clearSeries(int series);
    void setSeriesActive(int series, bool active);
    bool seriesActive(int series) const;
    void addPoint(int series, double x, double y);
    int pointCount(int series) const;
    QPointF pointAt(int series, int index) const;
    void queueReplot();

    ChartAxis& bottomAxis() { return bottomAxis_; }
    ChartAxis& leftAxis() { return leftAxis_; }

    // Panel colour, shown where the background gradient is not.
    WinColor color() const { return color_; }
    void setColor(WinColor color);
    bool gradientVisible() const { return gradientVisible_; }
    void setGradientVisible(bool visible);

    // Cached layers (the default): what changes per block is drawn on a layer
    // of its own over a cached picture of the rest. Off: every replot draws
    // the whole chart, the background gradient included.
    bool cachedLayers() const { return cachedLayers_; }
    void setCachedLayers(bool cached);

    QCustomPlot* plot() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void UpdateBackground();
    void ReplotSeries();
    QCPAbstractPlottable* Series(int series) const;
    void UpdateBarWidth();
    void ZoomToRectangle(QPoint from, QPoint to);
    void ScrollBy(QPoint from, QPoint to);

    SpectrumPlot* plot_;
    std::array<QCPAbstractPlottable*, kSeriesCount> series_{};
    ChartAxis bottomAxis_;
    ChartAxis leftAxis_;
    WinColor color_ = clBtnFace;
    bool gradientVisible_ = true;
    bool cachedLayers_ = true;
    // Set when anything but the series changed since the last whole replot.
    bool wholeReplotDue_ = true;
    bool seriesReplotQueued_ = false;
    QRubberBand* zoomBand_;
    QPoint dragStart_;
    Qt::MouseButton dragButton_ = Qt::NoButton;
};

}  // namespace tessarine
