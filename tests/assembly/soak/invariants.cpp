/*
 * Checks the invariants of a sound match after a soak action, one family at a time: the counters
 * stay non-negative, the suspension counts stay in range and agree with their pictures, the clock
 * fields hold two digits, and the mirror window agrees with the operator window in text, colour
 * and visibility. Each check returns an empty string when it holds and a message naming the
 * offending element when it does not. broken runs the checks in a fixed order and returns the
 * first message it gets, and it skips everything once the program has exited.
 */
#include "invariants.h"

#include <cctype>

#include "app/text.h"
#include "display/display.h"

namespace tabrino::soak {

namespace {

// Exactly two ASCII digits, so "5", "100" and "" all fail. Each character is cast to unsigned char
// because UTF-8 bytes are negative as plain char, and std::isdigit must not be given a negative
// value.
bool twoDigitText(const std::string& t) {
    return t.size() == 2 && std::isdigit(static_cast<unsigned char>(t[0])) &&
           std::isdigit(static_cast<unsigned char>(t[1]));
}

// numericValue reads only the leading number, so a text like "abc" counts as 0 and passes. Only a
// text that reads below zero, such as "-1", is reported.
std::string counters(Program& p, Window& f) {
    for (const char* n :
         {"gollocal", "golvisita", "faltalocal", "faltavisita", "tiempolocal", "tiempovisita", "numazuleslocal",
          "numrojaslocal", "numazulesvisita", "numrojasvisita", "librelocal", "librevisita"})
        if (numericValue(f[n].text()) < 0) return std::string(n) + " went below 0: \"" + f[n].text() + "\"";
    // The shoot-out goal counts live in program variables, not in fields, so they are checked
    // separately.
    if (p.golespenallocal < 0 || p.golespenalvisita < 0) return "a shoot-out count went below 0";
    return {};
}

// One suspension slot: which side it belongs to, member pointers to that side's count and to this
// slot's state, and the picture that shows the slot.
struct Slot {
    const char* side;
    std::int16_t Variables::*count;
    std::string Variables::*state;
    const char* picture;
};
// Two slots per side, and both slots of a side point at the same count.
const Slot kSlots[] = {
    {"home", &Variables::castigadoslocal, &Variables::castigolocal1, "amonlocal"},
    {"home", &Variables::castigadoslocal, &Variables::castigolocal2, "amonlocal2"},
    {"away", &Variables::castigadosvisita, &Variables::castigovisita1, "amonvisita"},
    {"away", &Variables::castigadosvisita, &Variables::castigovisita2, "amonvisita2"},
};

// A side has two slots, so its count must stay between 0 and 2. The slot's picture must be visible
// exactly when its state is "activo"; any other state text means the picture must be hidden.
std::string suspensions(Program& p, Window& f) {
    for (const Slot& s : kSlots) {
        const std::int16_t count = p.*s.count;
        if (count < 0 || count > 2) return std::string(s.side) + " suspension count " + std::to_string(count);
        if ((p.*s.state == "activo") != f[s.picture].visible())
            return std::string(s.picture) + ": suspension " + (p.*s.state) + " but picture " +
                   (f[s.picture].visible() ? "shown" : "hidden");
    }
    return {};
}

// All ten clock fields, the main clock and the four suspension clocks, must hold two digits at all
// times.
std::string clockFields(Window& f) {
    for (const char* n : {"a", "b", "c", "d", "c2", "d2", "e", "f", "e2", "f2"})
        if (!twoDigitText(f[n].text())) return std::string("clock field ") + n + " is \"" + f[n].text() + "\"";
    return {};
}

// What the mirror copies from the operator window.
const char* const kCopiedTexts[] = {"a",
                                    "b",
                                    "c",
                                    "d",
                                    "e",
                                    "f",
                                    "c2",
                                    "d2",
                                    "e2",
                                    "f2",
                                    "equipolocal",
                                    "equipovisita",
                                    "tiempolocal",
                                    "tiempovisita",
                                    "gollocal",
                                    "golvisita",
                                    "periodo",
                                    "faltalocal",
                                    "faltavisita",
                                    "posesion",
                                    "librelocal",
                                    "librevisita",
                                    "numazuleslocal",
                                    "numrojaslocal",
                                    "numazulesvisita",
                                    "numrojasvisita"};
// Colours are compared as whole values, element by element, on the same names in both windows.
const char* const kCopiedColors[] = {
    "a",       "b",           "Label6",       "c",          "d",           "Label1",  "e",
    "f",       "Label8",      "c2",           "d2",         "Label1b",     "e2",      "f2",
    "Label8b", "tiempolocal", "tiempovisita", "faltalocal", "faltavisita", "posesion"};
// The visibility of target in the mirror follows source in the operator window. For example, the
// mirror's "c" and "d" follow the operator's "amonlocal".
struct Follows {
    const char* source;
    const char* target;
};
const Follows kCopiedVisibility[] = {{"amonlocal", "amonlocal"},
                                     {"amonlocal", "Label1"},
                                     {"amonlocal", "c"},
                                     {"amonlocal", "d"},
                                     {"amonvisita", "amonvisita"},
                                     {"amonvisita", "Label8"},
                                     {"amonvisita", "e"},
                                     {"amonvisita", "f"},
                                     {"amonlocal2", "amonlocal2"},
                                     {"amonlocal2", "Label1b"},
                                     {"amonlocal2", "c2"},
                                     {"amonlocal2", "d2"},
                                     {"amonvisita2", "amonvisita2"},
                                     {"amonvisita2", "Label8b"},
                                     {"amonvisita2", "e2"},
                                     {"amonvisita2", "f2"},
                                     {"numazuleslocal", "numazuleslocal"},
                                     {"numazulesvisita", "numazulesvisita"},
                                     {"numrojaslocal", "numrojaslocal"},
                                     {"numrojasvisita", "numrojasvisita"},
                                     {"leyendapenal", "leyendapenal"},
                                     {"posesion", "posesion"},
                                     {"posesion", "Label9"},
                                     {"Label2", "Label2"},
                                     {"Label2", "librelocal"},
                                     {"Label5", "Label5"},
                                     {"Label5", "librevisita"}};

// The program refreshes the mirror after every public change and tick, so
// after any action both windows must agree, without a refresh forced here.
std::string mirror(Program& p, Window& f) {
    // The mirror is checked only while it is switched on, that is, when the variable holds exactly
    // "SI".
    if (p.clonactivo != "SI") return {};
    Window* m = p.existing("clontabrino");
    if (!m) return "the mirror is on but its window is absent";
    // A name the mirror window lacks is skipped rather than reported. Only elements present in
    // both windows are compared.
    for (const char* n : kCopiedTexts)
        if (m->find(n) && (*m)[n].text() != f[n].text())
            return std::string("mirror ") + n + " shows \"" + (*m)[n].text() + "\" for \"" + f[n].text() + "\"";
    for (const char* n : kCopiedColors)
        if (m->find(n) && (*m)[n].color() != f[n].color()) return std::string("mirror ") + n + " has another colour";
    for (const Follows& v : kCopiedVisibility)
        if (m->find(v.target) && (*m)[v.target].visible() != f[v.source].visible())
            return std::string("mirror ") + v.target + " is " + ((*m)[v.target].visible() ? "shown" : "hidden") +
                   " but " + v.source + " is not";
    return {};
}

}  // namespace

// An exited program has no windows left to check, so it counts as sound.
std::string broken(Program& p, bool mirrorMayLag) {
    if (p.exited()) return {};
    Window& f = p.form1();
    // counters and suspensions share a signature, so they can be looped over; they run before the
    // clock fields and the mirror, which fixes which fault is reported first.
    for (auto check : {counters, suspensions})
        if (std::string why = check(p, f); !why.empty()) return why;
    if (std::string why = clockFields(f); !why.empty()) return why;
    // The refresh is forced only after an action that may lag. After any other action the mirror
    // must already agree on its own.
    if (mirrorMayLag) refrescaclon(p);
    return mirror(p, f);
}

}  // namespace tabrino::soak
