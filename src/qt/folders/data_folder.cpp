/*
 * Picks the folder holding the program's sounds and pictures. The program's own folder is tried
 * first, then the build-configured data folders. holdsData decides whether a candidate has data,
 * and the first match wins.
 */
#include "qt/folders/data_folder.h"

#include <QDir>
#include <QFileInfo>

#include "app/program.h"

namespace tabrino::qt {

namespace {

bool holdsData(const QString& folder) {
    // A folder counts as holding data if it has the pictures folder or the file for any of cues 1
    // to 5.
    if (QFileInfo(folder + QStringLiteral("/pictures")).isDir()) return true;
    for (int n = 1; n <= 5; ++n)
        if (QFileInfo(folder + QLatin1Char('/') + QString::fromLatin1(cueFile(static_cast<Cue>(n)))).isFile())
            return true;
    return false;
}

}  // namespace

QStringList dataFolderCandidates(const QString& programFolder) {
    QStringList out{QDir::cleanPath(programFolder)};
#ifdef TABRINO_DATA_FROM_BIN
    out << QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(TABRINO_DATA_FROM_BIN));
#endif
#ifdef TABRINO_INSTALLED_DATA
    out << QDir::cleanPath(QStringLiteral(TABRINO_INSTALLED_DATA));
#endif
    // removeDuplicates comes after cleanPath, so two spellings of the same folder are checked only
    // once.
    out.removeDuplicates();
    return out;
}

QString findDataFolder(const QString& programFolder) {
    for (const QString& folder : dataFolderCandidates(programFolder))
        if (holdsData(folder)) return folder;
    return programFolder;
}

}  // namespace tabrino::qt
