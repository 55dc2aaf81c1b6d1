// Widget tests of the main window run inside the program's application object.
#include <gtest/gtest.h>

#include "platform/app/application.h"

int main(int argc, char* argv[]) {
    // Listing the tests at build time happens without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    tessarine::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
