/*
 * Scales the elements of a window, from the 1280x720 canvas they were designed on, to the screen
 * the window is on. screenFactors gives a width factor and a height factor. Public windows take
 * them from their own maximised size, and operator windows from the primary-screen size recorded
 * at start-up. scaleElements multiplies the current geometry and fonts, so it must start from
 * design values. The window's scaled flag stops the resize handlers from scaling twice, and
 * rescaleWindow clears it through unscaleElements before it scales again.
 */
#include "display/scaling.h"

#include <algorithm>

#include "display/display.h"
#include "display/screens.h"

namespace tabrino {

namespace {

// Canvas size in pixels. A 1920x1080 screen gives the factors 1.5 and 1.5, and a canvas-sized
// screen gives 1 and 1.
constexpr double kCanvasWidthPx = 1280;
constexpr double kCanvasHeightPx = 720;

}  // namespace

bool tienealtura(Element& e) {
    // The drop-down's height follows its font; the toolkit does not let it be set.
    return e.kind() != Kind::ComboBox;
}

// Divides by the canvas: a public window maximised on a 1366x768 screen yields about 1.067 for
// width and 1.067 for height.
ScreenFactors screenFactors(const Program& p, const Window& w) {
    // The window's own size is the size of the screen it was maximised on.
    const double ownWidth = w.width() / kTwipsPerPixel;
    const double ownHeight = w.height() / kTwipsPerPixel;
    double width = ownWidth, height = ownHeight;
    // Operator windows follow the primary screen as recorded at start-up,
    // unless its size could not be found.
    if (!isPublicWindow(w)) {
        if (p.anchopantalla > 0) width = p.anchopantalla;
        if (p.altopantalla > 0) height = p.altopantalla;
    }
    return {static_cast<float>(width / kCanvasWidthPx), static_cast<float>(height / kCanvasHeightPx)};
}

// The smaller factor keeps label text inside its box both ways: factors 1.5 wide and 1.2 tall give
// 1.2.
float labelFontFactor(ScreenFactors f) { return std::min(f.ancho, f.alto); }

// Works on the elements' current values, so a second call compounds the factors; callers unscale
// first or check the scaled flag. Drop-downs are skipped entirely, so their position is left
// unscaled as well. Buttons and text boxes size their font by height, and all other kinds use the
// label factor.
void scaleElements(Window& w, ScreenFactors f) {
    const float labelFactor = labelFontFactor(f);
    for (const auto& owned : w.elements()) {
        Element& e = *owned;
        if (!tienealtura(e)) continue;
        const Rect g = e.geometry();
        const float width = g.width * f.ancho;
        const float height = g.height * f.alto;
        const bool followsHeight = e.kind() == Kind::Button || e.kind() == Kind::TextBox;
        e.setFontSize(e.font().size * (followsHeight ? f.alto : labelFactor));
        e.setGeometry({g.left * f.ancho, g.top * f.alto, width, height});
    }
}

namespace {

// Linear search of the design by element name; nullptr when the design has no row for it.
const ElementDesign* designRow(const Element& e) {
    for (const ElementDesign& d : e.window().design().elements)
        if (d.name == e.name()) return &d;
    return nullptr;
}

}  // namespace

// How much more the box grew than its font, against the design. If the box height doubled and the
// font grew 1.5 times, the result is 2/1.5 ≈ 1.33. It is 1 when the box grew no more than the
// font, or when a design row or a zero size would make the ratio meaningless.
float verticalSlack(const Element& e) {
    const ElementDesign* d = designRow(e);
    if (!d || d->height <= 0 || d->fontSize <= 0 || e.font().size <= 0) return 1;
    const float box = e.geometry().height / d->height;
    const float font = e.font().size / d->fontSize;
    return box > font ? box / font : 1;
}

// Design elements missing from the window are skipped.
void unscaleElements(Window& w) {
    for (const ElementDesign& d : w.design().elements) {
        Element* e = w.find(d.name);
        if (!e) continue;
        e->setFontSize(d.fontSize);
        e->setGeometry({d.left, d.top, d.width, d.height});
    }
    w.setScaled(false);
}

// Maximising first makes the window's size that of the new screen, and unscaling makes the factors
// apply to design values. Form1_Resize sets the flag for Form1 itself.
void rescaleWindow(Program& p, Window& w) {
    maximizeWindow(p, w);
    unscaleElements(w);
    if (w.name() == "Form1") {
        Form1_Resize(p);
        return;
    }
    scaleElements(w, screenFactors(p, w));
    w.setScaled(true);
}

// Returns early when already scaled, so repeated resize notifications do not compound. The
// "tramos" element's left edge is multiplied by the width factor once more after the general pass.
void Form1_Resize(Program& p) {
    Window* w = p.existing("Form1");
    if (!w || w->scaled()) return;
    const ScreenFactors f = screenFactors(p, *w);
    scaleElements(*w, f);
    if (Element* tramos = w->find("tramos")) tramos->setLeft(tramos->geometry().left * f.ancho);
    w->setScaled(true);
}

void scaledWindow_Resize(Program& p, const std::string& window) {
    Window* w = p.existing(window);
    if (!w) return;
    // Maximising raises a nested notification, which does the scaling.
    if (w->state() != WindowState::Maximized) maximizeWindow(p, *w);
    // The nested notification from maximising may already have scaled it.
    if (w->scaled()) return;
    scaleElements(*w, screenFactors(p, *w));
    w->setScaled(true);
}

void wireScaling(Program& p) {
    p.onWindow("Form1", WindowEvent::Resize, [&p] { Form1_Resize(p); });
    for (const char* name : {"clontabrino", "clonminuto", "clonfinpartido", "tenencia", "minuto", "finpartido",
                             "penales", "clonpenales"}) {
        // Each handler keeps its own copy of the name. The program is captured by reference and
        // must outlive the handlers.
        std::string window = name;
        p.onWindow(window, WindowEvent::Resize, [&p, window] { scaledWindow_Resize(p, window); });
    }
}

}  // namespace tabrino
