/*
 * Finds when a painter writes into an image of 32-bit pixels shifted by whole pixels at most, and
 * then fills regions and blends premultiplied images by writing the image's rows directly.
 * directTarget is called first, and its DirectTarget (image, offset, clip) is what fillRegion and
 * blendImage take. Both stay inside that clip, which is already in image pixels. pixelLine gives
 * each row, and fillPixels writes runs of one value, four at a time when SSE2 is built in.
 */
#include "qt/paint/direct_paint.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrino::qt {

quint32* pixelLine(const QImage& image, int y) {
    // Written through the constant bits: asking for writable ones would copy
    // the image if it were shared, and the painter draws in this one.
    return reinterpret_cast<quint32*>(const_cast<uchar*>(image.constBits()) + y * image.bytesPerLine());
}

std::optional<DirectTarget> directTarget(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    // Only the raster engine painting into an image has pixels that can be written here; every
    // other case returns nothing, so the caller paints through the painter instead.
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()) return {};
    if (engine->paintDevice()->devType() != QInternal::Image) return {};
    auto* image = static_cast<QImage*>(engine->paintDevice());
    // Both accepted formats keep one 32-bit word per pixel, which is what pixelLine and the fills
    // assume.
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return {};
    if (image->devicePixelRatio() != 1.0) return {};
    // Opacity below one or another composition mode would change pixels differently from a plain
    // write or source-over, so those are left to the painter.
    if (painter.opacity() < 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) return {};
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate) return {};
    // The shift must be whole pixels: a dx of 10.0000001 rounds to 10 and is accepted, but 10.5 is
    // refused because writes would land half a pixel off.
    const QPoint offset(int(std::lround(t.dx())), int(std::lround(t.dy())));
    if (std::abs(t.dx() - offset.x()) > 1e-6 || std::abs(t.dy() - offset.y()) > 1e-6) return {};
    QRegion clip(image->rect());
    if (const QRegion system = engine->systemClip(); !system.isEmpty()) clip &= system;
    // The painter's clip is in its own coordinates, so it is moved by the offset before narrowing
    // the image-pixel clip.
    if (painter.hasClipping()) clip &= painter.clipRegion().translated(offset);
    return DirectTarget{image, offset, clip};
}

void fillPixels(quint32* line, qsizetype count, quint32 pixel) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(int(pixel));
    // Unaligned stores, because a row start need not be 16-byte aligned; the last zero to three
    // pixels go through the loop below.
    for (; count >= 4; count -= 4, line += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(line), four);
#endif
    while (count-- > 0) *line++ = pixel;
}

void fillRegion(const DirectTarget& target, const QRegion& region, QRgb color) {
    // The alpha byte is forced to 255, so the fill is opaque whatever `color` carries.
    const quint32 pixel = 0xFF000000u | color;
    for (const QRect& r : region& target.clip)
        for (int y = r.top(); y <= r.bottom(); ++y)
            fillPixels(pixelLine(*target.image, y) + r.left(), r.width(), pixel);
}

namespace {

// Each channel of a premultiplied pixel times a / 255, rounded as the
// toolkit rounds it.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint32 rb = (x & 0xFF00FFu) * a;
    // The masks carry red and blue in one word, green and alpha in another; for a channel of 200
    // and a = 128, (25600 + 100 + 128) >> 8 gives 100.
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    quint32 ag = ((x >> 8) & 0xFF00FFu) * a;
    ag = (ag + ((ag >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return ag | rb;
}

}  // namespace

void blendImage(const DirectTarget& target, QPoint at, const QImage& source) {
    const QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
                           ? source
                           : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect area(at, src.size());
    for (const QRect& r : target.clip) {
        const QRect part = r & area;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            quint32* d = pixelLine(*target.image, y);
            // The source row pointer is moved back by at.x, so s[x] is indexed by the same image x
            // as d[x].
            const auto* s = reinterpret_cast<const quint32*>(src.constScanLine(y - at.y())) - at.x();
            for (int x = part.left(); x <= part.right(); ++x) {
                const quint32 p = s[x], a = p >> 24;
                // Full coverage copies the source, zero coverage leaves the target, and otherwise
                // the premultiplied source is added to the target scaled by 255 - a.
                if (a == 255)
                    d[x] = p;
                else if (a)
                    d[x] = p + byteMul(d[x], 255 - a);
            }
        }
    }
}

}  // namespace tabrino::qt
