/*
 * Builds the settings dialogs' folder path and turns "caption|pattern" filter strings into Qt name
 * filters.
 */
#include "settings/settings_dialogs.h"

#include <QDir>
#include <QRegularExpression>

namespace tessarine {

QString SetupFolder(const QString& programFolder) { return QDir(programFolder).filePath("Setup"); }

QStringList QtNameFilters(std::string_view filter) {
    const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
    static const QRegularExpression trailingParentheses(R"(\s*\([^()]*\)\s*$)");
    QStringList filters;
    // Entries are taken in caption/pattern pairs, and a last caption without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        // For example, "Files (.*.)" with "*.*" becomes "Files (*)".
        caption.remove(trailingParentheses);
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            if (pattern == "*.*") pattern = "*";
        }
        filters << caption + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

}  // namespace tessarine
