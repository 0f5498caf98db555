// The scoreboard mirror follows the operator window: texts, colours and
// visibilities copied field by field after every public change and tick.
#include "display/mirror.h"

#include "display/display.h"
#include "events/team_side.h"

namespace tabrino {

namespace {

void copyText(const Window& from, Window& to, const char* name) { to[name].setText(from[name].text()); }

void copyTextIfDifferent(const Window& from, Window& to, const char* name) {
    if (to[name].text() != from[name].text()) copyText(from, to, name);
}

void copyColor(const Window& from, Window& to, const char* name) { to[name].setColor(from[name].color()); }

// A clock group takes the colours only when its first field has changed,
// so an unchanged group is not repainted every second.
void copyGroupColor(const Window& from, Window& to, std::initializer_list<const char*> group) {
    const char* first = *group.begin();
    if (to[first].color() == from[first].color()) return;
    for (const char* name : group) copyColor(from, to, name);
}

void followVisibility(const Window& from, Window& to, const char* source, std::initializer_list<const char*> targets) {
    const bool shown = from[source].visible();
    for (const char* name : targets) to[name].setVisible(shown);
}

}  // namespace

void actualizaclon(Program& p) {
    const Window& f = p.form1();
    Window& m = p.win("clontabrino");

    for (const char* n : {"a", "b"}) copyText(f, m, n);
    copyGroupColor(f, m, {"a", "b", "Label6"});
    for (const TeamSide* side : teamSides())
        for (const SuspensionSlot& s : side->slots) {
            copyText(f, m, s.minutes);
            copyText(f, m, s.seconds);
            copyGroupColor(f, m, {s.minutes, s.seconds, s.colon});
            followVisibility(f, m, s.picture, {s.picture, s.colon, s.minutes, s.seconds});
        }
    // The sides' names come from the side table; the order of the copies is
    // home then away within each kind, as the board has always been copied.
    for (const TeamSide* side : teamSides()) copyColor(f, m, side->timeout.count);
    for (const TeamSide* side : teamSides()) copyColor(f, m, side->fouls);
    copyColor(f, m, "posesion");
    for (const TeamSide* side : teamSides()) copyTextIfDifferent(f, m, side->name);
    for (const TeamSide* side : teamSides()) copyTextIfDifferent(f, m, side->timeout.count);
    for (const TeamSide* side : teamSides()) copyText(f, m, side->score);
    for (const CardIcon TeamSide::*card : {&TeamSide::blueCard, &TeamSide::redCard})
        for (const TeamSide* side : teamSides()) {
            const char* n = (side->*card).counter;
            m[n].setVisible(f[n].visible());
            copyText(f, m, n);
        }
    copyText(f, m, "periodo");
    for (const TeamSide* side : teamSides()) copyText(f, m, side->fouls);
    copyText(f, m, "posesion");
    for (const TeamSide* side : teamSides()) copyText(f, m, side->freeHits);
    followVisibility(f, m, "leyendapenal", {"leyendapenal"});
    followVisibility(f, m, "posesion", {"posesion", "Label9"});
    // A side's free-hit count shows with its title.
    for (const TeamSide* side : teamSides())
        followVisibility(f, m, side->freeHitTitle, {side->freeHitTitle, side->freeHits});
}

void refrescaclon(Program& p) {
    if (p.clonactivo == flag::SI) actualizaclon(p);
}

// The mirror's own close cross switches the mirror off as clearing the
// settings window's mirror box does.
void clontabrino_finmiuto_Click(Program& p) {
    p.pantallaauxiliar = flag::no;
    if (Window* settings = p.existing("configuracion"))
        if (Element* box = settings->find("Check3")) box->setChecked(false);
    // Whatever the box's own handling did, the mirror ends switched off.
    p.clonactivo = flag::NO;
    p.pantallaauxiliar = flag::NO;
    p.unload("clontabrino");
}

void wireMirror(Program& p) {
    p.handle("clontabrino", "finmiuto_Click", [&p] { clontabrino_finmiuto_Click(p); });
}

}  // namespace tabrino
