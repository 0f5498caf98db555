/*
 * Finds where a box of the given size fits on a window without covering any element, preferring
 * the spot nearest the middle of the bottom edge; nullopt when nothing fits.
 */
#include "actions/quiet_spot.h"

#include <cmath>
#include <limits>
#include <vector>

namespace tabrino::actions {

namespace {

bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: boxes that only touch do not overlap, so candidates can sit flush
    // against an element.
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

}  // namespace

std::optional<Rect> quietSpot(const Window& w, float width, float height) {
    const float ww = w.width() > 0 ? w.width() : w.design().width;
    const float wh = w.height() > 0 ? w.height() : w.design().height;
    std::vector<Rect> taken;
    for (const auto& e : w.elements()) {
        // Every element counts, shown or not: a hidden one may appear while
        // the note is up. Only a box of no size is nothing to hide.
        const Rect r = e->absoluteGeometry();
        if (r.width > 0 && r.height > 0) taken.push_back(r);
    }
    // Candidates are the window edges, the horizontal centre, and the positions just beside, above
    // and below each element; every x is tried with every y.
    std::vector<float> xs = {0, ww - width, (ww - width) / 2}, ys = {0, wh - height};
    for (const Rect& r : taken) {
        xs.push_back(r.left + r.width);
        xs.push_back(r.left - width);
        ys.push_back(r.top + r.height);
        ys.push_back(r.top - height);
    }
    std::optional<Rect> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (float x : xs)
        for (float y : ys) {
            if (x < 0 || y < 0 || x + width > ww || y + height > wh) continue;
            const Rect c{x, y, width, height};
            bool free = true;
            for (const Rect& r : taken) free = free && !overlaps(c, r);
            if (!free) continue;
            // Distance from the box's bottom-centre to the window's bottom-centre; with the strict
            // comparison, a tie keeps the first candidate found.
            const double d = std::hypot(x + width / 2 - ww / 2, y + height - wh);
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

}  // namespace tabrino::actions
