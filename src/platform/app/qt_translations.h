#pragma once

class QCoreApplication;

namespace tessarine {

// Installs Qt's own translations (qtbase) for the user's locale, so that the
// standard buttons and the file dialogs speak the desktop's language. The
// program's own texts are not translated. Without a translation for the
// locale nothing changes.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace tessarine
