#include "platform/app/application.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
    tessarine::Application application(argc, argv);
    tessarine::Application::setApplicationDisplayName(QStringLiteral("Tessarine"));
    tessarine::TfrmMain frmMain;
    frmMain.show();
    return tessarine::Application::exec();
}
