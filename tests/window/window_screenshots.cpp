// Renders the window in the off layout and in the colour-music look (with the
// chart's cached layers, then redrawn whole) and saves them as PNG files in
// the folder given as the first argument.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "platform/widgets/win_color.h"
#include "window/main_window.h"
#include "window/mode_three_look.h"

namespace {

QImage Save(QWidget& window, const QDir& folder, const QString& name) {
    QApplication::processEvents();
    QTest::qWait(200);
    const QImage shot = window.grab().toImage();
    const QString path = folder.filePath(name);
    if (shot.size() != QSize(1062, 699) || !shot.save(path)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
        return {};
    }
    std::printf("saved %s\n", qPrintable(path));
    return shot;
}

// A spot of the chart's panel left of the plot, and one inside the plot.
QColor ChartPanel(const QImage& shot) { return shot.pixelColor(14, 200); }
QColor PlotArea(const QImage& shot) { return shot.pixelColor(500, 60); }

int DifferingPixels(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) differing += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_screenshots <folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;

    tessarine::TfrmMain frmMain;
    frmMain.show();
    if (!QTest::qWaitForWindowExposed(&frmMain)) std::fprintf(stderr, "window not exposed\n");
    const QImage off = Save(frmMain, folder, QStringLiteral("window-off-layout.png"));

    tessarine::ApplyModeThreeLook(frmMain);
    tessarine::FillChartWithSampleSpectrum(frmMain);
    const QImage music = Save(frmMain, folder, QStringLiteral("window-mode-3.png"));
    // The same look with the chart redrawn whole at every replot: the cached
    // layers must not change a pixel on the X11 platform either.
    frmMain.ui().Ch2->setCachedLayers(false);
    frmMain.ui().Ch2->queueReplot();
    const QImage whole = Save(frmMain, folder, QStringLiteral("window-mode-3-whole-chart.png"));
    if (off.isNull() || music.isNull() || whole.isNull()) return 1;

    // The off layout's chart is grey; the colour-music look's is the green gradient.
    const QColor grey = tessarine::ToQColor(tessarine::clGray);
    bool ok = true;
    if (ChartPanel(off) != grey || PlotArea(off) != grey) {
        std::fprintf(stderr, "the off layout's chart is not grey\n");
        ok = false;
    }
    if (PlotArea(music).green() <= PlotArea(music).red() || PlotArea(music).green() <= PlotArea(music).blue()) {
        std::fprintf(stderr, "the colour-music chart is not green\n");
        ok = false;
    }
    if (const int differing = DifferingPixels(music, whole); differing != 0) {
        std::fprintf(stderr, "the cached chart differs from the whole chart in %d pixels\n", differing);
        ok = false;
    }
    return ok ? 0 : 1;
}
