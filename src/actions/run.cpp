#include "actions/run.h"

#include <algorithm>

namespace tabrino::actions {

namespace {

std::string unavailable(const Program& p, const Action& a, const Element* e) {
    std::string text = std::string(a.label) + ": no disponible";
    // A disabled field while the clock runs is the usual case (cards wait
    // for the clock to stop): saying so spares the operator a guess.
    if (e && e->effectivelyVisible() && !e->effectivelyEnabled() && p.timer1.enabled())
        text += " con el reloj en marcha";
    return text;
}

std::string done(const Program& p, const Action& a) {
    if (std::string_view(a.id) == "clock") return p.timer1.enabled() ? "Reloj en marcha" : "Reloj parado";
    return a.label;
}

}  // namespace

Point target(const Element& e) {
    const Rect r = e.absoluteGeometry();
    // Clock digits reach above the window's top edge: aim at their visible part.
    const float top = std::max(r.top, 0.0f);
    return {r.left + r.width / 2, top + (r.top + r.height - top) / 2};
}

Result run(Program& p, const Action& a) {
    if (a.gesture == Gesture::Shell) return {Outcome::Shell, a.label};
    Window* f = p.existing("Form1");
    if (p.exited() || !f || !f->shown()) return {Outcome::Unavailable, unavailable(p, a, nullptr)};
    Element& e = (*f)[a.element];
    const std::uint64_t before = p.effects();
    const bool clockBefore = p.timer1.enabled();
    if (a.gesture == Gesture::AccessKey) {
        if (!e.effectivelyVisible() || !e.effectivelyEnabled()) return {Outcome::Unavailable, unavailable(p, a, &e)};
        p.press(e);
    } else {
        // Where the pointer would land: a key on a hidden or covered element
        // reaches nothing, and a disabled one swallows it, as a click does.
        const Point at = target(e);
        if (!e.effectivelyVisible() || f->hitTest(at.x, at.y) != &e || !e.effectivelyEnabled())
            return {Outcome::Unavailable, unavailable(p, a, &e)};
        if (a.gesture == Gesture::DblClick)
            p.dblClickAt(*f, at.x, at.y);
        else
            p.clickAt(*f, at.x, at.y);
    }
    if (p.effects() == before && p.timer1.enabled() == clockBefore)
        return {Outcome::NoEffect, std::string(a.label) + ": sin efecto"};
    return {Outcome::Done, done(p, a)};
}

}  // namespace tabrino::actions
