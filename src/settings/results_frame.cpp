// The frame "Resultados en vivo": what is kept is shown (never the
// password), and what is typed is used at once, by the switch, the button
// or the window's closing. Without results in this shell it stays greyed out.
#include "settings/settings.h"

namespace tabrino {

namespace {

const char* const kTitle = "Resultados en vivo";

ResultsFields typed(const Window& w, bool on) {
    ResultsFields f;
    f.address = w["Text40"].text();
    f.port = w["Text41"].text();
    f.user = w["Text42"].text();
    f.password = w["Text43"].text();
    f.competition = w["Text44"].text();
    f.rink = w["Text45"].text();
    f.on = on;
    return f;
}

void showKept(Program& p, Window& w) {
    const ResultsFields f = p.svc.results->kept();
    w["Text40"].setText(f.address);
    w["Text41"].setText(f.port);
    w["Text42"].setText(f.user);
    w["Text43"].setText("");
    w["Text43"].setTooltip(p.svc.results->passwordKept()
                               ? "Hay una clave guardada, que no se muestra: escriba otra solo para cambiarla"
                               : "La clave de esta pista en el servidor");
    w["Text44"].setText(f.competition);
    w["Text45"].setText(f.rink);
    // Its handler sees no change from what is kept, and does nothing.
    w["Check10"].setChecked(f.on);
    showResultsState(p);
}

// False, after its message, when the fields could not be used.
bool use(Program& p, Window& w, bool on) {
    std::string why;
    if (!p.svc.results->apply(typed(w, on), why)) {
        p.ask(why, kTitle, Buttons::Ok, Icon::Error);
        showResultsState(p);
        return false;
    }
    showKept(p, w);
    return true;
}

}  // namespace

void fillResultsFrame(Program& p, Window& w) {
    w["Frame13"].setEnabled(p.svc.results != nullptr);
    if (p.svc.results) showKept(p, w);
}

void showResultsState(Program& p) {
    Window* w = p.existing("configuracion");
    if (!w || !p.svc.results) return;
    (*w)["Label46"].setText(p.svc.results->state());
}

void resultsBox(Program& p, Window& w) {
    const bool on = w["Check10"].checked();
    if (!p.svc.results || on == p.svc.results->kept().on) return;
    // Cleared (or ticked) back first, so the box never claims what is not so.
    if (!use(p, w, on)) w["Check10"].setChecked(p.svc.results->kept().on);
}

void applyResults(Program& p, Window& w) {
    if (p.svc.results) use(p, w, w["Check10"].checked());
}

void keepResultsOnClose(Program& p, Window& w) {
    if (!p.svc.results || !w["Frame13"].enabled()) return;
    const ResultsFields now = typed(w, w["Check10"].checked());
    if (now != p.svc.results->kept()) use(p, w, now.on);
}

}  // namespace tabrino
