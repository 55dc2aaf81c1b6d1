/*
 * Loads qtbase's translation for the system locale from Qt's translations directory; only a
 * translator that loaded is installed, parented to the application so that it is deleted with it.
 */
#include "platform/app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace tessarine {

void InstallQtTranslations(QCoreApplication& application) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return;
    }
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
}

}  // namespace tessarine
