#include "window/settings_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "settings/settings_dialogs.h"

namespace tessarine {
namespace {

// Return in the name field accepts the dialog while the name's completion list
// may still be up; left open, that popup would swallow the user's next click
// in the window.
void CloseCompletionLists(QFileDialog& dialog) {
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        if (completer->popup() != nullptr && completer->popup()->isVisible()) completer->popup()->hide();
    }
}

QString ShowModal(QFileDialog& dialog) {
    const int result = dialog.exec();
    CloseCompletionLists(dialog);
    if (result != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace

QString SettingsFileDialog::Choose(const QString& initialFolder, const Chooser& chooser) {
    QFileDialog& dialog = Dialog();
    dialog.setDirectory(initialFolder);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    const QString chosen = chooser ? chooser(dialog) : ShowModal(dialog);
    if (!chosen.isEmpty()) fileName_ = chosen;
    return chosen;
}

QFileDialog& SettingsFileDialog::Dialog() {
    if (dialog_ != nullptr) return *dialog_;
    dialog_ = new QFileDialog(&owner_);
    // Any name may be given: an open of a missing file applies the defaults.
    dialog_->setFileMode(QFileDialog::AnyFile);
    if (purpose_ == Purpose::Save) {
        dialog_->setObjectName(QStringLiteral("SaveDialog"));
        dialog_->setAcceptMode(QFileDialog::AcceptSave);
        dialog_->setNameFilters(QtNameFilters(SaveDialogFilter));
        dialog_->setDefaultSuffix(
            QString::fromUtf8(SaveDialogDefaultExt.data(), static_cast<qsizetype>(SaveDialogDefaultExt.size())));
    } else {
        dialog_->setObjectName(QStringLiteral("OpenDialog"));
        dialog_->setAcceptMode(QFileDialog::AcceptOpen);
        dialog_->setNameFilters(QtNameFilters(OpenDialogFilter));
    }
    dialog_->selectNameFilter(dialog_->nameFilters().value(0));
    return *dialog_;
}

QString SettingsDialogsFolder() {
    const QString setup = SetupFolder(QCoreApplication::applicationDirPath());
    return QFileInfo(setup).isDir() ? setup : QDir::homePath();
}

}  // namespace tessarine
