/*
 * Installs Qt's Spanish catalogue from Qt's translations path on the running application. It also
 * silences warning and info output from the multimedia logging categories through filter rules.
 */
#include "qt/spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace tabrino::qt {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installSpanishTranslations() {
    // "qt_es" gathers the catalogues of every Qt module the program uses.
    auto* qt = new QTranslator(QCoreApplication::instance());
    // On a failed load the translator is deleted and nothing is installed.
    if (!qt->load(QLocale(QLocale::Spanish), QStringLiteral("qt"), QStringLiteral("_"), qtTranslationsFolder())) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

void quietSoundBackEnd() {
    // The wildcard covers every category beginning with qt.multimedia; other levels of those
    // categories are left as they were.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia*.warning=false\nqt.multimedia*.info=false"));
}

}  // namespace tabrino::qt
