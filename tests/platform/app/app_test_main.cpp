#include <gtest/gtest.h>

#include "platform/app/application.h"

// Starts the Qt application before the tests run, so they can run event loops and show errors
// titled with its display name.
int main(int argc, char** argv) {
    // Test discovery runs outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tessarine::Application application(argc, argv);
    tessarine::Application::setApplicationDisplayName("Tessarine");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
