// Renders the window in the off layout and in the colour-music look and saves
// both as PNG files in the folder given as the first argument.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "platform/widgets/win_color.h"
#include "window/main_window.h"
#include "window/mode_three_look.h"

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
    QApplication::processEvents();
    QTest::qWait(200);
    const QPixmap shot = window.grab();
    const QString path = folder.filePath(name);
    if (shot.size() != QSize(1062, 699) || !shot.save(path)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
        return false;
    }
    std::printf("saved %s\n", qPrintable(path));
    return true;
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
    bool ok = Save(frmMain, folder, QStringLiteral("window-off-layout.png"));

    tessarine::ApplyModeThreeLook(frmMain);
    tessarine::FillChartWithSampleSpectrum(frmMain);
    ok = Save(frmMain, folder, QStringLiteral("window-mode-3.png")) && ok;
    return ok ? 0 : 1;
}
