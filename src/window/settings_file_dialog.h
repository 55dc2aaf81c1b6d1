#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace tessarine {

// One of the window's two settings file dialogs. The dialog is made at its
// first showing, as a child of the window, and lives as long as the window;
// it offers the file name last chosen in it again at every showing.
class SettingsFileDialog {
public:
    enum class Purpose { Save, Open };

    // Shows the prepared dialog and gives the chosen path, or an empty text
    // when the user cancels. Tests put their own choice in place of the user.
    using Chooser = std::function<QString(QFileDialog& dialog)>;

    SettingsFileDialog(QWidget& owner, Purpose purpose) : owner_(owner), purpose_(purpose) {}

    // Opens in initialFolder (in the folder of the last chosen file once there
    // is one) and lets the chooser, or the user in a modal showing when there
    // is no chooser, pick the file. The empty text means cancel.
    QString Choose(const QString& initialFolder, const Chooser& chooser);

    // The path last chosen in this dialog; empty before the first choice.
    const QString& FileName() const { return fileName_; }

private:
    QFileDialog& Dialog();

    QWidget& owner_;
    Purpose purpose_;
    QFileDialog* dialog_ = nullptr;  // owned by owner_
    QString fileName_;
};

// The folder the settings dialogs open in: "Setup" beside the program, or the
// user's home folder while there is no such folder (the program never makes it).
QString SettingsDialogsFolder();

}  // namespace tessarine
