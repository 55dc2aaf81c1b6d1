#include "window/settings_file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "settings/settings_dialogs.h"

namespace tessarine {
namespace {

QString ShowModal(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return {};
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
        dialog_->setDefaultSuffix(QString::fromUtf8(SaveDialogDefaultExt.data(),
                                                    static_cast<qsizetype>(SaveDialogDefaultExt.size())));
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
