// The horn picture: sounds the buzzer and stops the clock if it runs.
#include "clock/clock.h"
#include "clock/match_flow.h"
#include "events/team_side.h"

namespace tabrino {

namespace {

void paintClockWhite(Window& w) {
    for (const char* n : {"a", "Label6", "b"})
        if (Element* e = w.find(n)) e->setColor(colors::white);
}

}  // namespace

void Image1_Click(Program& p) {
    Window& f = p.form1();
    if (p.timer1.enabled()) {
        p.timer1.setEnabled(false);
        paintClockWhite(f);
        // The public clock turns white with ours; a mirror not yet created has nothing to paint.
        if (Window* mirror = p.existing("clontabrino")) paintClockWhite(*mirror);
    }
    p.play(Cue::Timbre);
    for (const TeamSide* s : teamSides())
        if (p.*s->slots[0].state != flag::activo) {
            f[s->blueCard.icon].setEnabled(true);
            f[s->redCard.icon].setEnabled(true);
        }
}

void wireHorn(Program& p) {
    p.handle("Form1", "Image1_Click", [&p] { Image1_Click(p); });
}

}  // namespace tabrino
