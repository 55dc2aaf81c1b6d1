/*
 * Checks that errors thrown from event-loop handlers and from user actions reach the error
 * presenter, with the application's display name as the title. It also checks that the work after
 * them still runs. The fixture replaces the presenter with one that records into the test.
 */
#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "base/app_error.h"
#include "platform/app/application.h"
#include "platform/app/user_action.h"

namespace tessarine {
namespace {

struct Shown {
    QString title;
    QString text;
};

// Records the error boxes instead of showing them.
class ErrorBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::setErrorPresenter([this](const QString& title, const QString& text) {
            shown.push_back({title, text});
        });
    }
    // Putting back an empty presenter stops later tests from recording into this destroyed
    // fixture.
    void TearDown() override { Application::setErrorPresenter({}); }

    std::vector<Shown> shown;
};

TEST_F(ErrorBoxTest, ErrorInAHandlerIsShownAndTheLoopGoesOn) {
    QEventLoop loop;
    bool after = false;
    QTimer::singleShot(0, [] { throw FloatOverflowError(); });
    // A thrown value that is not an error still produces a box with some text.
    QTimer::singleShot(0, [] { throw 42; });
    // The five-millisecond delay lets both zero-delay handlers run before the loop ends.
    QTimer::singleShot(5, [&] {
        after = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(after);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Tessarine");
    EXPECT_EQ(shown[0].text, "Floating point overflow");
    EXPECT_FALSE(shown[1].text.isEmpty());
}

TEST_F(ErrorBoxTest, AnErrorEndsOnlyTheUserActionItArisesIn) {
    int actions = 0;
    const auto failingAction = [&] {
        ++actions;
        throw AppError("Unable to write to /tmp/x.ini");
    };
    RunUserAction(failingAction);
    RunUserAction(failingAction);
    bool nextRan = false;
    RunUserAction([&] { nextRan = true; });
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(nextRan);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, "Tessarine");
    EXPECT_EQ(shown[1].text, "Unable to write to /tmp/x.ini");
}

}  // namespace
}  // namespace tessarine
