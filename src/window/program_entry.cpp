#include "platform/app/application.h"
#include "window/main_window.h"

// The program: the application with its error box, the one main window, and
// the event loop until that window closes. No command line is read.
int main(int argc, char* argv[]) {
    tessarine::Application application(argc, argv);
    // The application's title, which the error box carries; the window keeps
    // its own caption.
    tessarine::Application::setApplicationName(QStringLiteral("Tessarine"));
    // The menu entry that cmake --install puts in place, whose icon the
    // desktop shows for the window.
    tessarine::Application::setDesktopFileName(QStringLiteral("tessarine"));
    tessarine::TfrmMain frmMain;
    // Shown and focused as the loop starts, which is the window's first activation.
    frmMain.show();
    frmMain.activateWindow();
    return tessarine::Application::exec();
}
