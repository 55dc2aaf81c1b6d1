/*
 * Builds a bar-and-line spectrum chart on QCustomPlot, styles it, and keeps redraws of its three
 * data series cheap. The constructor moves the series and the grid onto a buffered layer above all
 * others and connects axis range changes to wholeReplotDue_, so any change beyond the series
 * forces a whole replot. queueReplot and ReplotSeries share wholeReplotDue_ and
 * seriesReplotQueued_ to fold many point additions into one queued redraw, of the series layer
 * alone when nothing else changed. UpdateBackground rebuilds the gradient or flat background and
 * runs again on resize, move and mode changes. An event filter on the plot turns left drags into
 * rubber-band zooms and right drags into scrolling.
 */
#include "platform/widgets/spectrum_chart.h"

#include <qcustomplot.h>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRubberBand>
#include <QVBoxLayout>
#include <cmath>

#include "base/fixed_decimal.h"
#include "platform/widgets/spectrum_plot.h"
#include "platform/widgets/win_color.h"

namespace tessarine {
namespace {

constexpr WinColor kGridColor = 0x00128E04;
constexpr WinColor kGradientStart = 0x00025704;
constexpr WinColor kGradientEnd = 0x0003AB21;
constexpr int kMinimumZoomDrag = 4;  // pixels; a shorter drag is a click
// Name of the buffered layer that holds the series and the grid.
const QString kSeriesLayer = QStringLiteral("series");

// Tick labels with up to `decimals` decimals and no trailing zeros ("##0.##").
class TrimmedTicker : public QCPAxisTicker {
public:
    explicit TrimmedTicker(int decimals) : decimals_(decimals) {}

protected:
    // Formats with exactly decimals_ digits, then strips trailing zeros and a bare separator: with
    // 3 decimals 12.500 becomes 12.5 and 40.000 becomes 40.
    QString getTickLabel(double tick, const QLocale& locale, QChar, int) override {
        QString text = FormatFixedDecimal(tick, decimals_, 0, locale);
        const QString point = locale.decimalPoint();
        // Stripping only after a separator keeps the zeros of whole numbers such as 100.
        if (text.contains(point)) {
            while (text.endsWith(u'0')) text.chop(1);
            // The separator is a string and is chopped by its full length.
            if (text.endsWith(point)) text.chop(point.size());
        }
        return text;
    }

private:
    int decimals_;
};

QFont ArialPixels(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Leaves only tick labels and a dotted grid: axis line, ticks and sub-ticks get no pen and no
// length, and the zero line uses the grid pen so it does not stand out.
void StyleAxis(QCPAxis* axis, int label_decimals) {
    axis->setBasePen(Qt::NoPen);
    axis->setTickPen(Qt::NoPen);
    axis->setSubTickPen(Qt::NoPen);
    axis->setTickLength(0, 0);
    axis->setSubTickLength(0, 0);
    axis->setSubTicks(false);
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new TrimmedTicker(label_decimals)));
    axis->setTickLabelFont(ArialPixels(11));
    axis->setTickLabelColor(ToQColor(clLime));
    const QPen grid(ToQColor(kGridColor), 1, Qt::DotLine);
    axis->grid()->setPen(grid);
    axis->grid()->setZeroLinePen(grid);
    axis->grid()->setSubGridVisible(false);
}

}  // namespace

// The axis wrappers are built from plot_'s axes, which works because plot_ is declared before them
// in the class.
SpectrumChart::SpectrumChart(QWidget* parent)
    : QFrame(parent),
      plot_(new SpectrumPlot(this)),
      bottomAxis_(plot_->xAxis),
      leftAxis_(plot_->yAxis),
      zoomBand_(new QRubberBand(QRubberBand::Rectangle, plot_)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    // Margins equal to the frame's line width keep the sunken border visible around the plot.
    layout->setContentsMargins(lineWidth(), lineWidth(), lineWidth(), lineWidth());
    layout->addWidget(plot_);

    // The new row 0 pushes the axis rectangle down so the title sits above it.
    plot_->plotLayout()->insertRow(0);
    auto* title = new QCPTextElement(plot_, QStringLiteral("Спектр сигнала"), ArialPixels(13, true));
    title->setTextColor(ToQColor(clYellow));
    plot_->plotLayout()->addElement(0, 0, title);
    plot_->legend->setVisible(false);
    plot_->xAxis2->setVisible(false);
    plot_->yAxis2->setVisible(false);

    StyleAxis(plot_->xAxis, 3);
    plot_->xAxis->setTickLabelRotation(-90);  // read upwards
    plot_->xAxis->setLabel(QStringLiteral("Частота, Гц"));
    plot_->xAxis->setLabelFont(ArialPixels(11));
    plot_->xAxis->setLabelColor(ToQColor(clYellow));
    StyleAxis(plot_->yAxis, 2);

    auto* bars = new QCPBars(plot_->xAxis, plot_->yAxis);
    bars->setName(QStringLiteral("BarSignal"));
    bars->setPen(Qt::NoPen);
    bars->setBrush(ToQColor(clLime));
    auto* line = new QCPGraph(plot_->xAxis, plot_->yAxis);
    line->setName(QStringLiteral("LineSignal"));
    line->setPen(QPen(ToQColor(clYellow)));
    auto* limiter = new QCPGraph(plot_->xAxis, plot_->yAxis);
    limiter->setName(QStringLiteral("Ограничитель"));
    limiter->setPen(QPen(ToQColor(clRed)));
    // The order here fixes the series indices: 0 bars, 1 line, 2 limiter; UpdateBarWidth relies on
    // index 0 being the bars.
    series_ = {bars, line, limiter};

    // The series on a buffered layer above all others (the legend and the
    // overlay are empty), so the rest stays in one cached buffer. The grid
    // goes with them, beneath: a bar's soft edge on a grid dot is then blended
    // onto the dot, not onto an empty buffer, and gives the same pixel as
    // when both shared one buffer.
    plot_->addLayer(kSeriesLayer, plot_->layer(plot_->layerCount() - 1), QCustomPlot::limAbove);
    plot_->layer(kSeriesLayer)->setMode(QCPLayer::lmBuffered);
    plot_->xAxis->grid()->setLayer(kSeriesLayer);
    plot_->yAxis->grid()->setLayer(kSeriesLayer);
    for (QCPAbstractPlottable* plottable : series_) plottable->setLayer(kSeriesLayer);
    // Any axis range change, including wheel zoom and scrolling, marks the cached buffers stale.
    auto wholeReplotDue = [this] { wholeReplotDue_ = true; };
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, wholeReplotDue);
    connect(plot_->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, wholeReplotDue);
    // A whole replot also draws the series, so a ReplotSeries still waiting then finds the flag
    // cleared and does nothing.
    connect(plot_, &QCustomPlot::afterReplot, this, [this] { seriesReplotQueued_ = false; });

    // Only wheel zoom is left to QCustomPlot; dragging is handled by eventFilter.
    plot_->setInteractions(QCP::iRangeZoom);
    plot_->installEventFilter(this);
    zoomBand_->hide();
    // Called last so the series layer exists; it also sets the background and queues the first
    // replot.
    setCachedLayers(true);
}

QCustomPlot* SpectrumChart::plot() const { return plot_; }

// Out-of-range indices give nullptr, which every public series method turns into no action, false,
// zero or an empty point.
QCPAbstractPlottable* SpectrumChart::Series(int series) const {
    if (series < 0 || series >= kSeriesCount) return nullptr;
    return series_[static_cast<std::size_t>(series)];
}

void SpectrumChart::clearSeries(int series) {
    if (auto* bars = qobject_cast<QCPBars*>(Series(series)))
        bars->data()->clear();
    else if (auto* graph = qobject_cast<QCPGraph*>(Series(series)))
        graph->data()->clear();
}

void SpectrumChart::setSeriesActive(int series, bool active) {
    if (auto* plottable = Series(series)) plottable->setVisible(active);
}

bool SpectrumChart::seriesActive(int series) const {
    const auto* plottable = Series(series);
    return plottable != nullptr && plottable->visible();
}

void SpectrumChart::addPoint(int series, double x, double y) {
    // Points take their series' colour; nothing is drawn until queueReplot.
    if (auto* bars = qobject_cast<QCPBars*>(Series(series)))
        bars->addData(x, y);
    else if (auto* graph = qobject_cast<QCPGraph*>(Series(series)))
        graph->addData(x, y);
}

int SpectrumChart::pointCount(int series) const {
    auto* plottable = Series(series);
    return plottable != nullptr ? plottable->interface1D()->dataCount() : 0;
}

QPointF SpectrumChart::pointAt(int series, int index) const {
    auto* plottable = Series(series);
    // An invalid series or index yields a default QPointF.
    if (plottable == nullptr || index < 0 || index >= pointCount(series)) return {};
    QCPPlottableInterface1D* data = plottable->interface1D();
    return {data->dataMainKey(index), data->dataMainValue(index)};
}

void SpectrumChart::queueReplot() {
    // Runs first so a changed point spacing is in the frame about to be drawn.
    UpdateBarWidth();
    // With caching off, or anything besides the series changed, a whole replot is queued and the
    // flag is cleared at once.
    if (!cachedLayers_ || wholeReplotDue_) {
        wholeReplotDue_ = false;
        plot_->replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    // At most one ReplotSeries is posted until it runs or a whole replot clears the flag, so
    // thousands of addPoint calls cost one redraw.
    if (seriesReplotQueued_) return;
    seriesReplotQueued_ = true;
    QMetaObject::invokeMethod(this, &SpectrumChart::ReplotSeries, Qt::QueuedConnection);
}

void SpectrumChart::ReplotSeries() {
    if (!seriesReplotQueued_) return;  // a whole replot came first and drew the series too
    seriesReplotQueued_ = false;
    // wholeReplotDue_ may have been set after the post, for instance by a range change.
    if (wholeReplotDue_) {
        wholeReplotDue_ = false;
        plot_->replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    // Falls back to a whole replot when a buffer needs one (e.g. after a resize).
    plot_->layer(kSeriesLayer)->replot();
}

// Example: 5 points at keys 0 to 400 give spacing 100 and width 50. Fewer than two points, or all
// keys equal, keep the previous width.
void SpectrumChart::UpdateBarWidth() {
    // Bars take half the distance between neighbouring points.
    auto* bars = static_cast<QCPBars*>(series_[0]);
    const int count = bars->dataCount();
    if (count < 2) return;
    const double spacing = (bars->dataMainKey(count - 1) - bars->dataMainKey(0)) / (count - 1);
    if (spacing > 0) bars->setWidth(spacing * 0.5);
}

void SpectrumChart::setCachedLayers(bool cached) {
    cachedLayers_ = cached;
    // A logical layer draws into the buffer below it, so with caching off no separate series
    // buffer exists.
    plot_->layer(kSeriesLayer)->setMode(cached ? QCPLayer::lmBuffered : QCPLayer::lmLogical);
    // A replot is painted with the next batch of repaints, not on its own.
    plot_->setPlottingHint(QCP::phImmediateRefresh, !cached);
    // The background covers every pixel: nothing behind the plot is painted.
    plot_->setAttribute(Qt::WA_OpaquePaintEvent, cached);
    // Everything beneath the series is copied as one composed picture.
    plot_->setComposedRepaint(cached);
    // The background path depends on cachedLayers_, so it is rebuilt here.
    UpdateBackground();
}

void SpectrumChart::setColor(WinColor color) {
    color_ = color;
    UpdateBackground();
}

void SpectrumChart::setGradientVisible(bool visible) {
    gradientVisible_ = visible;
    UpdateBackground();
}

void SpectrumChart::UpdateBackground() {
    if (gradientVisible_) {
        QLinearGradient gradient(0, 0, 0, plot_->height());
        gradient.setColorAt(0, ToQColor(kGradientStart));
        gradient.setColorAt(1, ToQColor(kGradientEnd));
        // The copied picture is only used at device pixel ratio 1 and with a nonempty plot;
        // otherwise the gradient brush is painted on every replot.
        if (cachedLayers_ && plot_->devicePixelRatioF() == 1.0 && !plot_->size().isEmpty()) {
            // Drawn once into a picture that every repaint copies, exactly as
            // a repaint of the window would draw it: the raster engine works a
            // gradient's rows out in window coordinates, and the plot's offset
            // in the window can move a row's rounding by one step.
            const QPoint offset = plot_->mapTo(plot_->window(), QPoint(0, 0));
            // The canvas reaches from the window origin to the plot's far corner so the fill runs
            // in window coordinates: a 400x300 plot at (10, 30) gives a 410x330 canvas, copied
            // back from (10, 30).
            QImage canvas(offset.x() + plot_->width(), offset.y() + plot_->height(), QImage::Format_RGB32);
            {
                QPainter painter(&canvas);
                painter.translate(offset);
                painter.fillRect(QRect(QPoint(0, 0), plot_->size()), gradient);
            }
            const QPixmap picture = QPixmap::fromImage(canvas.copy(QRect(offset, plot_->size())));
            // The brush must be NoBrush, since SpectrumPlot's composed repaint falls back to the
            // plain paint whenever a background brush is set.
            plot_->setBackground(QBrush(Qt::NoBrush));
            // false: the picture already has the plot's size and is not scaled.
            plot_->setBackground(picture, false);
        } else {
            // The empty pixmap drops any earlier picture so only the brush shows.
            plot_->setBackground(QPixmap());
            plot_->setBackground(QBrush(gradient));
        }
    } else {
        plot_->setBackground(QPixmap());
        plot_->setBackground(QBrush(ToQColor(color_)));
    }
    // The cached buffers hold the old background, so the next queueReplot must redraw everything.
    wholeReplotDue_ = true;
    QPalette frame = palette();
    frame.setColor(QPalette::Window, ToQColor(color_));
    setPalette(frame);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void SpectrumChart::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Margins in hundredths of the chart: top 1, left 0, right 2, bottom 1.
    const QSize size = plot_->size();
    // Integer hundredths: a 600x400 plot gets top 4, left 0, right 12 and bottom 4 pixels.
    plot_->plotLayout()->setMargins(QMargins(0, size.height() / 100, size.width() * 2 / 100, size.height() / 100));
    // The gradient spans the plot's height, so a new size needs a new gradient.
    if (gradientVisible_) UpdateBackground();
}

void SpectrumChart::moveEvent(QMoveEvent* event) {
    QFrame::moveEvent(event);
    // The cached gradient depends on where the plot sits in the window.
    if (gradientVisible_ && cachedLayers_) UpdateBackground();
}

void SpectrumChart::ZoomToRectangle(QPoint from, QPoint to) {
    const QRect band = QRect(from, to).normalized();
    // Pixel bottom maps to the lower value since screen y grows downward, so each zoomTo gets the
    // lower bound first.
    bottomAxis_.zoomTo(plot_->xAxis->pixelToCoord(band.left()), plot_->xAxis->pixelToCoord(band.right()));
    leftAxis_.zoomTo(plot_->yAxis->pixelToCoord(band.bottom()), plot_->yAxis->pixelToCoord(band.top()));
}

void SpectrumChart::ScrollBy(QPoint from, QPoint to) {
    // The range shifts opposite to the drag so the data follows the cursor: dragging right makes
    // dx negative and moves the range to lower values.
    const double dx = plot_->xAxis->pixelToCoord(from.x()) - plot_->xAxis->pixelToCoord(to.x());
    const double dy = plot_->yAxis->pixelToCoord(from.y()) - plot_->yAxis->pixelToCoord(to.y());
    bottomAxis_.zoomTo(bottomAxis_.minimum() + dx, bottomAxis_.maximum() + dx);
    leftAxis_.zoomTo(leftAxis_.minimum() + dy, leftAxis_.maximum() + dy);
}

bool SpectrumChart::eventFilter(QObject* watched, QEvent* event) {
    // Only the plot's events are handled here; the plot receives any event this returns false for,
    // the wheel included.
    if (watched != plot_) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
        dragButton_ = mouse->button();
        dragStart_ = mouse->position().toPoint();
        // Consumed so QCustomPlot does not also react to the press.
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (dragButton_ == Qt::LeftButton) {
            // zoomBand_ is a child of the plot, so mouse positions serve directly as its geometry.
            zoomBand_->setGeometry(QRect(dragStart_, at).normalized());
            zoomBand_->show();
            return true;
        }
        if (dragButton_ == Qt::RightButton) {
            ScrollBy(dragStart_, at);
            // Resetting the start makes each move scroll only by the step since the previous move.
            dragStart_ = at;
            plot_->replot(QCustomPlot::rpQueuedReplot);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Releasing a button other than the one that started the drag is passed on and the drag
        // continues.
        if (mouse->button() != dragButton_) return false;
        const QPoint at = mouse->position().toPoint();
        if (dragButton_ == Qt::LeftButton) {
            zoomBand_->hide();
            const QPoint drag = at - dragStart_;
            // Zooms only when both axes moved at least 4 pixels down and right. A drag of (-5, 20)
            // restores the limits, and one of (10, 2) does neither and only replots.
            if (drag.x() >= kMinimumZoomDrag && drag.y() >= kMinimumZoomDrag) {
                ZoomToRectangle(dragStart_, at);
            } else if (drag.x() <= -kMinimumZoomDrag || drag.y() <= -kMinimumZoomDrag) {
                bottomAxis_.restoreLimits();
                leftAxis_.restoreLimits();
            }
            plot_->replot(QCustomPlot::rpQueuedReplot);
        }
        // A right-button release just ends scrolling, which already replotted on each move.
        dragButton_ = Qt::NoButton;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tessarine
