// On a Russian desktop Qt's own texts are Russian too: the exit question's
// buttons read "Да" and "Нет". This executable runs as on such a desktop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/app/application.h"
#include "window/window_fixture.h"

namespace tessarine {
namespace {

QString ShownText(const QAbstractButton* button) {
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

TEST_F(WindowTest, ExitQuestionAnswersInRussian) {
    QString caption, yes, no;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        yes = ShownText(box->button(QMessageBox::Yes));
        no = ShownText(box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });

    QTest::mouseClick(frmMain().ui().cmdExit, Qt::LeftButton);

    EXPECT_EQ(yes, QStringLiteral("Да"));
    EXPECT_EQ(no, QStringLiteral("Нет"));
    EXPECT_EQ(caption, QStringLiteral("Окончание работы."));
}

}  // namespace
}  // namespace tessarine

int main(int argc, char* argv[]) {
    // The user's locale as Qt reads it: LC_ALL, then LC_MESSAGES, then LANG.
    qputenv("LANG", "ru_RU.UTF-8");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(name);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    tessarine::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
