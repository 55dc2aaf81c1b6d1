// The window's two settings file dialogs: how each is prepared, the folder it
// opens in, the file name it keeps, and the real modal showing.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <utility>

#include "settings/settings_dialogs.h"
#include "window/settings_files_fixture.h"

namespace tessarine {
namespace {

using SettingsFileDialogsTest = SettingsFilesTest;

TEST_F(SettingsFileDialogsTest, EachDialogIsPreparedForItsPurpose) {
    Click(ui().cmdAvt);
    Save({});
    Open({});
    ASSERT_EQ(shownDialogs().size(), 2u);
    QFileDialog& save = *shownDialogs()[0];
    QFileDialog& open = *shownDialogs()[1];

    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save.nameFilters(), QtNameFilters(SaveDialogFilter));
    EXPECT_EQ(save.selectedNameFilter(), save.nameFilters().value(0));
    EXPECT_EQ(save.defaultSuffix(), "ini");
    EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));

    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.nameFilters(), QtNameFilters(OpenDialogFilter));
    EXPECT_EQ(open.selectedNameFilter(), open.nameFilters().value(0));
    EXPECT_TRUE(open.defaultSuffix().isEmpty());
    // The chosen file need not exist: opening a missing one applies the defaults.
    EXPECT_EQ(open.fileMode(), QFileDialog::AnyFile);

    for (QFileDialog* dialog : {&save, &open}) EXPECT_EQ(dialog->parent(), &frmMain());

    // The same two dialogs come again: they live as long as the window.
    Save({});
    Open({});
    ASSERT_EQ(shownDialogs().size(), 4u);
    EXPECT_EQ(shownDialogs()[2], &save);
    EXPECT_EQ(shownDialogs()[3], &open);
}

// "Setup" beside the program while it exists; the home folder otherwise. The
// program never makes the folder.
TEST_F(SettingsFileDialogsTest, OpensInTheSetupFolderBesideTheProgram) {
    const QString setup = QCoreApplication::applicationDirPath() + "/Setup";
    const bool hadSetup = QDir(setup).exists();
    if (hadSetup) GTEST_SKIP() << "a folder Setup is already beside the test program";

    Open({});
    EXPECT_EQ(shownDialogs().back()->directory(), QDir::home());
    EXPECT_FALSE(QDir(setup).exists());

    ASSERT_TRUE(QDir().mkpath(setup));
    Open({});
    EXPECT_EQ(shownDialogs().back()->directory(), QDir(setup));
    QDir(setup).removeRecursively();
}

// Each dialog offers the file last chosen in it, in that file's folder; a
// cancel keeps it, and the other dialog is not affected.
TEST_F(SettingsFileDialogsTest, EachDialogKeepsTheFileLastChosenInIt) {
    Click(ui().cmdRuc);
    const auto sub = folder() / "sub";
    std::filesystem::create_directories(sub);
    const auto chosen = sub / "mine.ini";
    Save(chosen);
    Save({});
    Save({});
    Open({});

    const QString chosenText = QString::fromStdString(chosen.string());
    QFileDialog& save = *shownDialogs()[0];
    EXPECT_EQ(save.directory(), QDir(QString::fromStdString(sub.string())));
    EXPECT_EQ(save.selectedFiles(), QStringList{chosenText});
    EXPECT_NE(shownDialogs().back()->directory(), save.directory());
}

// Acts on the modal file dialog once it is up, from inside its event loop.
class ModalDialogAnswer {
public:
    explicit ModalDialogAnswer(std::function<void(QFileDialog&)> answer) : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            poll_.stop();
            answered_ = dialog;
            answer_(*dialog);
        });
        poll_.start(10);
    }

    // The dialog that was answered; null when none came up.
    QFileDialog* answered() const { return answered_; }

private:
    std::function<void(QFileDialog&)> answer_;
    QTimer poll_;
    QFileDialog* answered_ = nullptr;
};

// Without a chooser the dialog is shown modally; the window's events go on
// while it is open, a name typed without extension gets "ini", and a cancelled
// open changes nothing.
TEST_F(SettingsFileDialogsTest, TheRealDialogIsModalAndKeepsTheEventsFlowing) {
    frmMain().SetSettingsFileChooser({});
    Click(ui().cmdAvt);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(1);

    int ticksWhileShown = -1;
    {
        const QString typed = QString::fromStdString((folder() / "typed").string());
        const ModalDialogAnswer answer([&](QFileDialog& dialog) {
            const int shownAt = ticks;
            QFileDialog* shown = &dialog;
            QTimer::singleShot(50, shown, [&ticks, &ticksWhileShown, &typed, shownAt, shown] {
                ticksWhileShown = ticks - shownAt;
                // The name typed into the dialog's name field, as the user would.
                if (auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(typed);
                QMetaObject::invokeMethod(shown, "accept");
            });
        });
        Click(ui().cmdSave);
        ASSERT_NE(answer.answered(), nullptr) << "no modal file dialog";
    }
    EXPECT_GT(ticksWhileShown, 0);
    EXPECT_TRUE(std::filesystem::exists(folder() / "typed.ini"));

    frmMain().State().WorkMode = 9;
    {
        const ModalDialogAnswer answer([](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "reject"); });
        Click(ui().cmdOpen);
        ASSERT_NE(answer.answered(), nullptr) << "no modal file dialog";
    }
    EXPECT_EQ(frmMain().State().WorkMode, 9);
    EXPECT_TRUE(errors().texts().isEmpty());
}

// The first click after the open dialog does what it says: a name typed into
// the dialog brings up its completion list, and Return accepts the dialog with
// the list still up; a list left open would swallow the next click.
TEST_F(SettingsFileDialogsTest, TheFirstClickAfterTheOpenDialogCounts) {
    frmMain().SetSettingsFileChooser({});
    const auto path = folder() / "manual.ini";
    testing::WriteBytes(path, Utf8ToCp1251("[COMMON]\r\nРежим работы=2\r\n"));
    {
        const QString typed = QString::fromStdString(path.string());
        const ModalDialogAnswer answer([&](QFileDialog& dialog) {
            QFileDialog* shown = &dialog;
            QTimer::singleShot(50, shown, [shown, typed] {
                auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                // Typed as the user types it, which brings up the name completion.
                QTest::keyClicks(name, typed);
                QTest::keyClick(name, Qt::Key_Return);
            });
        });
        Click(ui().cmdOpen);
        ASSERT_NE(answer.answered(), nullptr) << "no modal file dialog";
    }
    ASSERT_EQ(frmMain().State().WorkMode, 2);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    Click(ui().cmdAvt);
    EXPECT_EQ(frmMain().State().WorkMode, 1);
}

}  // namespace
}  // namespace tessarine
