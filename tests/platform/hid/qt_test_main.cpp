// The controller raises its events from the Qt event loop, so these tests
// run inside a QCoreApplication. Like the program's application, it turns
// an error that a handler raises into a report instead of ending the loop.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "base/app_error.h"
#include "platform/hid/hid_test_support.h"

namespace {

class TTestApplication final : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QCoreApplication::notify(receiver, event);
        } catch (const tessarine::AppError&) {
            ++tessarine::hid_test::ErrorsCaughtAtEventLoop;
            return true;
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    TTestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
