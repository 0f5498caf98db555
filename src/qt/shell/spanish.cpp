#include "qt/shell/spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tabrino::qt {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installSpanishTranslations() {
    // "qt_es" gathers the catalogues of every Qt module the program uses.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QLocale(QLocale::Spanish), QStringLiteral("qt"), QStringLiteral("_"), qtTranslationsFolder())) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

namespace {

QtMessageHandler passOn = nullptr;

// What the sound back end prints, once per player, when there is no sound
// server or device; the program says it itself in Spanish.
bool fromSoundBackEnd(const QMessageLogContext& where, const QString& text) {
    if (where.category && QLatin1String(where.category).startsWith(QLatin1String("qt.multimedia"))) return true;
    return text.startsWith(QLatin1String("PulseAudioService:")) ||
           text.startsWith(QLatin1String("No audio device detected"));
}

void dropSoundBackEnd(QtMsgType type, const QMessageLogContext& where, const QString& text) {
    if ((type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg) && fromSoundBackEnd(where, text)) return;
    if (passOn) passOn(type, where, text);
}

}  // namespace

void quietSoundBackEnd() { passOn = qInstallMessageHandler(dropSoundBackEnd); }

}  // namespace tabrino::qt
