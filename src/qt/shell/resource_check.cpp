/*
 * Finds which pictures and fonts the windows need but the machine lacks, and turns that into one
 * Spanish message. Picture ids come from the elements of each catalogued window that has a design.
 * Ids the picture book does not have are reported as id.svg. The message joins a pictures part and
 * a fonts part, and the fonts part depends on whether any font family is installed at all.
 */
#include "qt/shell/resource_check.h"

#include <QFontDatabase>
#include <set>
#include <string>

#include "app/program.h"
#include "assembly/window_catalog.h"
#include "qt/paint/fonts.h"
#include "qt/paint/picture_book.h"

namespace tabrino::qt {

QStringList missingPictures(PictureBook& pictures) {
    // A set, so a picture used by several windows or elements is named once, and names come out in
    // sorted order.
    std::set<std::string> ids;
    // Windows for which designFor gives no design add nothing.
    for (const std::string& window : catalogWindowNames())
        if (const WindowDesign* d = designFor(window))
            for (const auto& row : d->elements)
                if (!row.picture.empty()) ids.insert(row.picture);
    QStringList missing;
    for (const std::string& id : ids)
        if (!pictures.has(id)) missing << QString::fromStdString(id) + QStringLiteral(".svg");
    return missing;
}

QString missingResourcesText(const QStringList& pictures, const QStringList& faces, bool noFontAtAll) {
    QStringList parts;
    if (!pictures.isEmpty())
        parts << QStringLiteral(
                     "No se pudieron abrir las imágenes %1; en su lugar se ve un recuadro con el "
                     "nombre del elemento, que funciona igual.")
                     .arg(pictures.join(QStringLiteral(", ")));
    // Having no font at all replaces the missing-faces part, since the else-if leaves the faces
    // list unused in that case.
    if (noFontAtAll)
        parts << QStringLiteral(
            "No hay ninguna letra instalada: los textos no se pueden mostrar. Instale "
            "fonts-liberation, fonts-dseg y fonts-roboto-unhinted.");
    else if (!faces.isEmpty())
        parts << QStringLiteral(
                     "No se encontraron las letras %1 ni sus sustitutas; los textos se muestran con "
                     "otra letra.")
                     .arg(faces.join(QStringLiteral(", ")));
    // One line per part; with nothing missing there are no parts and the result is an empty
    // string.
    return parts.join(QLatin1Char('\n'));
}

QString missingResourcesText(PictureBook& pictures) {
    // The family list is read once and serves both the missing-faces check and the no-font-at-all
    // test.
    const QStringList families = QFontDatabase::families();
    return missingResourcesText(missingPictures(pictures), missingDesignFaces(families), families.isEmpty());
}

}  // namespace tabrino::qt
