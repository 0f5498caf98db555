// Between matches: the match reset back to the start-up state (keeping the
// team names on request) and the exit.
#include "clock/clock.h"
#include "clock/match_flow.h"
#include "display/display.h"
#include "events/events.h"
#include "events/team_side.h"

namespace tabrino {

void Image3_Click(Program& p) {
    Window& f = p.form1();
    bool keepNames =
        p.ask("Desea conservar los nombres de los equipos?", "Confirmar", Buttons::YesNo, Icon::None) == Answer::Yes;
    p.timer1.setEnabled(false);
    for (const CardIcon TeamSide::*card : {&TeamSide::redCard, &TeamSide::blueCard})
        for (const TeamSide* s : teamSides()) f[(s->*card).counter].setText("0");
    f["leyendapenal"].setVisible(false);
    for (const CardIcon TeamSide::*card : {&TeamSide::redCard, &TeamSide::blueCard})
        for (const TeamSide* s : teamSides()) f[(s->*card).counter].setVisible(false);
    p.conalargue = flag::NO;
    p.conpenales = flag::NO;
    hideTimeoutMarkers(f);
    f["posesion"].setColor(colors::yellow);
    p.win("tenencia")["segunditos"].setText("45");
    p.ceroavisado = flag::no;
    p.enultimos10 = flag::no;
    p.contadorfin = 0;
    f["a"].setText("00");
    f["b"].setText("00");
    p.colorreloj = "65280";
    f["posesion"].setText("45");
    if (!keepNames) {
        f[homeSide().name].setText("L O C A L");
        f[awaySide().name].setText("V I S I T A");
    }
    for (const TeamSide* s : teamSides()) {
        f[s->fouls].setText("0");
        f[s->timeout.count].setText("0");
    }
    for (const TeamSide* s : teamSides()) {
        f[s->freeHitTitle].setVisible(false);
        f[s->freeHits].setText("0");
        f[s->freeHits].setVisible(false);
    }
    f["periodo"].setText("1");
    for (const TeamSide* s : teamSides()) f[s->score].setText("0");
    for (const TeamSide* s : teamSides()) f[s->fouls].setColor(colors::cyan);
    for (const TeamSide* s : teamSides()) {
        f[s->timeout.count].setColor(colors::yellow);
        f[s->timeout.count].setEnabled(true);
    }
    hideSuspensionSlots(f);
    for (const TeamSide* s : teamSides()) p.*s->suspended = 0;
    p.estadoinicio = flag::noiniciado;
    f["tramos"].setText("Serie que jugara?");
    f["tramos"].setVisible(true);
    for (const TeamSide* s : teamSides())
        for (const SuspensionSlot& slot : s->slots) p.*slot.state = flag::noactivo;
    p.minutopedido.clear();

    // The rest of the match state goes back to start-up too, so the next
    // match does not inherit the last one's half, break hold, saved start
    // time or pending end screen. The operator's settings stay.
    p.cambioperiodo = false;
    p.mitadjuego.clear();
    p.cambiolado.clear();
    p.minutosinicio.clear();
    p.segundosinicio.clear();
    p.seriejugada.clear();
    for (const TeamSide* s : teamSides())
        for (const SuspensionSlot& slot : s->slots) (p.*slot.clockFlag).clear();
    activafalta(p, false);
    for (const char* n : {"a", "Label6", "b"}) f[n].setColor(colors::white);
    p.timer2.setEnabled(false);
    p.contadortimer2 = 0;

    refrescaclon(p);
}

// Closing the operator window ends the program; nothing is asked or kept.
void apagar_Click(Program& p) { p.unload("Form1"); }

void wireMatchReset(Program& p) {
    p.handle("Form1", "Image3_Click", [&p] { Image3_Click(p); });
    p.handle("Form1", "apagar_Click", [&p] { apagar_Click(p); });
}

}  // namespace tabrino
