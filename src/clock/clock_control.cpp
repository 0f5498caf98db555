// Starting, stopping and correcting the game clock.
#include "app/text.h"
#include "clock/clock.h"
#include "display/display.h"
#include "events/events.h"
#include "events/team_side.h"

namespace tabrino {

namespace {

// Sets the same colour on the three clock elements, so they never show mixed colours.
void paintClock(Window& f, Rgb c) {
    f["a"].setColor(c);
    f["Label6"].setColor(c);
    f["b"].setColor(c);
}

// Stops the timer only; unlike stopClock, it leaves the colours and card icons as they are.
void stopTimerOnly(Program& p) {
    if (p.timer1.enabled()) p.timer1.setEnabled(false);
}

// "+" on a two-digit field: one more, wrapping 60 to "00".
std::string plusOne(const std::string& t) {
    // A duration of up to 99 minutes may be set in the settings; "+" on
    // "99" wraps too, instead of growing a third digit.
    std::string r = twoDigits(numericValue(t) + 1);
    // "07" gives "08", "59" gives "00", and "99" gives "100", which is longer than two characters
    // and so also becomes "00".
    return numericValue(r) == 60 || r.size() > 2 ? "00" : r;
}

}  // namespace

void stopClock(Program& p) {
    Window& f = p.form1();
    p.timer1.setEnabled(false);
    paintClock(f, colors::white);
    for (const TeamSide* s : teamSides())
        if (p.*s->suspended < 2) {
            f[s->blueCard.icon].setEnabled(true);
            f[s->redCard.icon].setEnabled(true);
        }
}

void iniciapara(Program& p) {
    Window& f = p.form1();
    // Acts only when the clock shows time left. At 00:00 a click changes nothing, and only the
    // horn check below can run.
    if (numericValue(f["b"].text()) + numericValue(f["a"].text()) > 0) {
        // The first start of a match hides the adjust buttons, the reset picture and the off
        // button; Image2_Click shows them again.
        if (p.estadoinicio == flag::noiniciado) {
            for (const char* n : {"Command1", "Command2", "Command3", "Command4", "Image3", "apagar"})
                f[n].setVisible(false);
        }
        // Each accepted click toggles the clock: a running clock stops, a stopped one starts.
        if (p.timer1.enabled()) {
            stopClock(p);
        } else {
            p.timer1.setEnabled(true);
            // In the last-ten mode the digits start red; otherwise they take the colour stored as
            // text in colorreloj.
            paintClock(f, p.enultimos10 != flag::si ? colorFromValueText(p.colorreloj) : colors::red);
            activafalta(p, false);
        }
        p.estadoinicio = flag::iniciado;
        // Saves the start time once, in period "1", and only while both saved fields are empty.
        // Image2_Click clears them for the next match.
        if (p.segundosinicio.empty() && p.minutosinicio.empty() && f["periodo"].text() == "1") {
            p.minutosinicio = f["a"].text();
            p.segundosinicio = f["b"].text();
        }
        f["tramos"].setVisible(false);
    }
    // Runs even at 00:00. The horn sounds when a time-out is reserved and the clock is stopped
    // after this click.
    if (timeoutReserved(f) && !p.timer1.enabled()) p.play(Cue::Timbre);
}

void ultimos10(Program& p) {
    paintClock(p.form1(), colors::red);
    p.enultimos10 = flag::si;
}

void finultimos10(Program& p) {
    paintClock(p.form1(), colors::white);
    p.enultimos10 = flag::no;
}

namespace {

void Command1_Click(Program& p) {
    stopTimerOnly(p);
    Element& a = p.form1()["a"];
    a.setText(plusOne(a.text()));
    refrescaclon(p);
}

void Command2_Click(Program& p) {
    stopTimerOnly(p);
    Element& a = p.form1()["a"];
    // "00" is left as it is, so the field stops at zero instead of going negative.
    if (a.text() != "00") a.setText(twoDigits(numericValue(a.text()) - 1));
    refrescaclon(p);
}

void Command3_Click(Program& p) {
    stopTimerOnly(p);
    Window& f = p.form1();
    Element& a = f["a"];
    Element& b = f["b"];
    b.setText(twoDigits(numericValue(b.text()) + 1));
    // Seconds roll into minutes: "05:59" becomes "06:00" and "59:59" becomes "00:00".
    if (numericValue(b.text()) == 60) {
        b.setText("00");
        a.setText(numericValue(a.text()) != 59 ? plusOne(a.text()) : "00");
    }
    refrescaclon(p);
}

void Command4_Click(Program& p) {
    stopTimerOnly(p);
    Element& b = p.form1()["b"];
    if (b.text() != "00") b.setText(twoDigits(numericValue(b.text()) - 1));
    refrescaclon(p);
}

void Image2_Click(Program& p) {
    Window& f = p.form1();
    p.timer1.setEnabled(false);
    f["a"].setText("00");
    f["b"].setText("00");
    finultimos10(p);
    for (const char* n : {"Command1", "Command2", "Command3", "Command4", "Image3", "apagar", "config"})
        f[n].setVisible(true);
    f["posesion"].setText("45");
    f["posesion"].setColor(colors::yellow);
    p.win("tenencia")["segunditos"].setText("45");
    p.ceroavisado = flag::no;
    p.minutosinicio.clear();
    p.segundosinicio.clear();
    int suspended = 0;
    for (const TeamSide* s : teamSides()) suspended += p.*s->suspended;
    // The question is asked only when some side has suspended players. Answering No keeps the
    // suspension slots and counts.
    if (suspended > 0 &&
        p.ask("Desea borrar los amonestados?", "Confirmar", Buttons::YesNo, Icon::None) == Answer::Yes) {
        hideSuspensionSlots(f);
        for (const TeamSide* s : teamSides())
            for (const SuspensionSlot& slot : s->slots) p.*slot.state = flag::noactivo;
        p.enultimos10 = flag::no;
        for (const TeamSide* s : teamSides()) p.*s->suspended = 0;
    }
    activafalta(p, false);
    hideTimeoutMarkers(f);
    p.estadoinicio = flag::noiniciado;
    p.minutopedido.clear();
    for (const TeamSide* s : teamSides()) f[s->timeout.count].setColor(colors::yellow);
    f["tramos"].setText("Serie que jugara?");
    f["tramos"].setVisible(true);
    refrescaclon(p);
}

}  // namespace

void wireClockControl(Program& p) {
    // All three clock elements share one handler, which refreshes the mirror after each toggle.
    auto startStop = [&p] {
        iniciapara(p);
        refrescaclon(p);
    };
    p.handle("Form1", "a_Click", startStop);
    p.handle("Form1", "b_Click", startStop);
    p.handle("Form1", "Label6_Click", startStop);
    for (const char* digit : {"a", "b", "Label6"}) p.takeDoubleClickAsOneClick("Form1", digit);
    p.handle("Form1", "Command1_Click", [&p] { Command1_Click(p); });
    p.handle("Form1", "Command2_Click", [&p] { Command2_Click(p); });
    p.handle("Form1", "Command3_Click", [&p] { Command3_Click(p); });
    p.handle("Form1", "Command4_Click", [&p] { Command4_Click(p); });
    p.handle("Form1", "Image2_Click", [&p] { Image2_Click(p); });
}

}  // namespace tabrino
