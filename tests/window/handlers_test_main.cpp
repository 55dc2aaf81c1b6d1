#include <gtest/gtest.h>
#include <QLocale>

#include "platform/app/application.h"

// The window's handlers run inside the application with the default error box,
// as in the program.
int main(int argc, char** argv) {
    // Test discovery runs outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tessarine::Application application(argc, argv);
    tessarine::Application::setApplicationDisplayName("Tessarine");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
