/*
 * Checks the installed sounds and pictures the way a match loads them. The data folder is chosen
 * by findDataFolder; each of the five sound players is opened on its cue file, and each picture id
 * is looked up in a PictureBook. Every file adds one Spanish line to the report and counts once,
 * either as loaded or as failed.
 */
#include "qt/shell/asset_check.h"

#include <set>
#include <string>

#include "app/program.h"
#include "assembly/window_catalog.h"
#include "qt/folders/data_folder.h"
#include "qt/paint/picture_book.h"
#include "qt/services/qt_sound_players.h"

namespace tabrino::qt {

QStringList pictureIds() {
    // The icon id is always checked. A std::set drops duplicate ids shared by several windows and
    // keeps the list sorted.
    std::set<std::string> ids{"match_icon"};
    for (const std::string& name : catalogWindowNames())
        if (const WindowDesign* d = designFor(name))
            for (const ElementDesign& e : d->elements)
                if (!e.picture.empty()) ids.insert(e.picture);
    QStringList out;
    for (const std::string& id : ids) out << QString::fromStdString(id);
    return out;
}

AssetReport checkAssets(const QString& programFolder) {
    AssetReport r;
    r.folder = findDataFolder(programFolder);
    QtSoundPlayers sounds(r.folder);
    // Players 1 to 5 match cues 1 to 5, so player n is opened on the file of cue n.
    for (int n = 1; n <= 5; ++n) {
        const char* file = cueFile(static_cast<Cue>(n));
        const bool ok = sounds.open(n, file);
        r.lines << QStringLiteral("sonido %1: %2")
                       .arg(QString::fromLatin1(file),
                            ok ? QStringLiteral("bien") : QStringLiteral("NO SE PUEDE ABRIR"));
        // Every file lands in exactly one count, so sounds + pictures + failed equals the number
        // of files checked.
        ok ? ++r.sounds : ++r.failed;
    }
    PictureBook book(r.folder);
    for (const QString& id : pictureIds()) {
        const bool ok = book.has(id.toStdString());
        r.lines << QStringLiteral("imagen pictures/%1.svg: %2")
                       .arg(id, ok ? QStringLiteral("bien") : QStringLiteral("NO SE PUEDE LEER"));
        ok ? ++r.pictures : ++r.failed;
    }
    return r;
}

}  // namespace tabrino::qt
