/*
 * Looks up each picture's SVG renderer by id in the pictures folder on first request and keeps it
 * in a map, so each id's file is looked for only once. has() and draw() both go through that
 * lookup, and draw() renders stretched to the box because the renderer ignores the aspect ratio.
 */
#include "qt/paint/picture_book.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace tabrino::qt {

PictureBook::PictureBook(QString folder) : folder_(std::move(folder)) {}

PictureBook::~PictureBook() = default;

QSvgRenderer* PictureBook::renderer(const std::string& id) {
    if (id.empty()) return nullptr;
    auto it = renderers_.find(id);
    if (it == renderers_.end()) {
        const QString path =
            folder_ + QStringLiteral("/pictures/") + QString::fromStdString(id) + QStringLiteral(".svg");
        std::unique_ptr<QSvgRenderer> r;
        if (QFileInfo(path).isFile()) {
            r = std::make_unique<QSvgRenderer>(path);
            if (!r->isValid())
                r.reset();
            else
                r->setAspectRatioMode(Qt::IgnoreAspectRatio);
        }
        // A file that is missing or does not parse is stored as null too, so later paints skip it
        // without looking on disk again.
        it = renderers_.emplace(id, std::move(r)).first;
    }
    return it->second.get();
}

bool PictureBook::has(const std::string& id) { return renderer(id) != nullptr; }

bool PictureBook::draw(QPainter& painter, const std::string& id, const QRectF& box) {
    QSvgRenderer* r = renderer(id);
    if (!r || box.isEmpty()) return false;
    r->render(&painter, box);
    return true;
}

}  // namespace tabrino::qt
