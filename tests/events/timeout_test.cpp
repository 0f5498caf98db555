// Time-outs taken, reserved, given back and cancelled, and the minute's
// countdown, through the operator's double-clicks.
#include "timeout_fixture.h"

namespace tabrino {
namespace {

// The names and scores set here are what the minute window must copy. minuto() dereferences the
// loaded minute window, so it is usable only while that window exists; twin() gets the
// public-screen copy.
struct Timeouts : Scoreboard {
    void SetUp() override {
        Scoreboard::SetUp();
        el("equipolocal").setText("PATIN");
        el("equipovisita").setText("HOCKEY");
        el("gollocal").setText("3");
        el("golvisita").setText("2");
    }
    Window& minuto() { return *p.existing("minuto"); }
    Window& twin() { return p.win("clonminuto"); }
    std::string countdown(Window& w) { return w["min"].text() + ":" + w["seg"].text(); }
    // One minute taken by the home side at 12:34 and run to its end.
    void takeHomeAt1234() {
        // One second runs from 12:35, so the minute is taken with the clock stopped at 12:34.
        playFrom("12", "35");
        stopClock();
        dblclick("tiempolocal");
    }
};

// Runs the whole minute once with the extra screen off and once with it on.
struct MinuteRun : Timeouts, ::testing::WithParamInterface<const char*> {};

TEST_P(MinuteRun, FromTakingToTheHorn) {
    // pantallaauxiliar decides whether the twin window is shown or only kept hidden.
    p.pantallaauxiliar = GetParam();
    const bool extraScreen = p.pantallaauxiliar == "SI";
    takeHomeAt1234();

    EXPECT_EQ(el("tiempolocal").text(), "1");
    EXPECT_TRUE(el("tiempolocal").enabled());
    EXPECT_FALSE(p.timer1.enabled());
    EXPECT_EQ(el("a").text() + ":" + el("b").text(), "12:34");
    ASSERT_EQ(shown("minuto"), "shown");
    EXPECT_TRUE(p.timer3.enabled());
    for (Window* w : {&minuto(), &twin()}) {
        EXPECT_EQ((*w)["nomminuto"].text(), "PATIN") << w->name();
        EXPECT_EQ((*w)["loqueva"].text(), "12:34") << w->name();
        EXPECT_EQ((*w)["minlocal"].text(), "PATIN") << w->name();
        EXPECT_EQ((*w)["minvisita"].text(), "HOCKEY") << w->name();
        EXPECT_EQ((*w)["golminlocal"].text(), "3") << w->name();
        EXPECT_EQ((*w)["golminvisita"].text(), "2") << w->name();
    }
    EXPECT_EQ(shown("clonminuto"), extraScreen ? "shown" : "hidden");
    // The countdown reads 00:00 until its first tick writes 00:59.
    EXPECT_EQ(countdown(minuto()), "00:00");

    wait(1);
    EXPECT_EQ(countdown(minuto()), "00:59");
    EXPECT_EQ(countdown(twin()), "00:59");
    // 44 seconds in, 16 are left; the clin sounds once when 15 remain and not again.
    wait(43);
    EXPECT_EQ(countdown(minuto()), "00:16");
    EXPECT_EQ(played("clin.wav"), 0);
    wait(1);
    EXPECT_EQ(countdown(minuto()), "00:15");
    EXPECT_EQ(played("clin.wav"), 1);
    wait(5);
    EXPECT_EQ(countdown(minuto()), "00:10");
    wait(1);
    EXPECT_EQ(countdown(twin()), "00:09");
    // Cards given meanwhile are for the horn to release again.
    for (const char* card : {"Image4", "Image5", "Image6", "Image7"}) el(card).setEnabled(false);
    // 59 seconds gone, one left.
    wait(8);
    EXPECT_EQ(countdown(minuto()), "00:01");
    EXPECT_EQ(played("timbre.wav"), 0);

    wait(1);  // the 60th second
    EXPECT_EQ(shown("minuto"), "absent");
    EXPECT_FALSE(p.timer3.enabled());
    EXPECT_EQ(played("timbre.wav"), 1);
    EXPECT_EQ(played("clin.wav"), 1);
    for (const char* card : {"Image4", "Image5", "Image6", "Image7"}) EXPECT_TRUE(el(card).enabled()) << card;
    EXPECT_EQ(shown("clonminuto"), "hidden");
    EXPECT_EQ(countdown(twin()), "01:00");
    EXPECT_EQ(el("tiempolocal").text(), "1");
    EXPECT_EQ(el("a").text() + ":" + el("b").text(), "12:34");

    wait(5);  // nothing left counting
    EXPECT_EQ(played("timbre.wav"), 1);

    // The next minute opens at 00:00 while the twin still shows 01:00.
    dblclick("tiempovisita");
    EXPECT_EQ(countdown(minuto()), "00:00");
    EXPECT_EQ(countdown(twin()), "01:00");
    EXPECT_EQ(twin()["nomminuto"].text(), "HOCKEY");
    wait(1);
    EXPECT_EQ(countdown(twin()), "00:59");
}

INSTANTIATE_TEST_SUITE_P(ExtraScreen, MinuteRun, ::testing::Values("NO", "SI"));

TEST_F(Timeouts, WarningSecondComesFromTheSeriesTable) {
    // With entry 30 of the series table set to "05", the clin sounds when 5 seconds remain instead
    // of 15: 54 s leave 06 in silence, the 55th sounds it, and the 60th brings the horn.
    p.tablaseries[30] = "05";
    takeHomeAt1234();
    wait(54);
    EXPECT_EQ(minuto()["seg"].text(), "06");
    EXPECT_EQ(played("clin.wav"), 0);
    wait(1);
    EXPECT_EQ(played("clin.wav"), 1);
    wait(5);
    EXPECT_EQ(played("clin.wav"), 1);
    EXPECT_EQ(played("timbre.wav"), 1);
    EXPECT_EQ(shown("minuto"), "absent");
}

TEST_F(Timeouts, ReservedWhileTheClockRunsAndTakenAfterTheHorn) {
    playFrom("10", "00");
    // While the clock runs, the double click only reserves the minute: the marker shows,
    // minutopedido names the side, the count stays 0 and play goes on.
    dblclick("tiempolocal");
    EXPECT_TRUE(el("Image8").visible());
    EXPECT_EQ(p.minutopedido, "local");
    EXPECT_EQ(el("tiempolocal").text(), "0");
    EXPECT_EQ(shown("minuto"), "absent");
    EXPECT_TRUE(p.timer1.enabled());

    dblclick("tiempolocal");  // the same side again: nothing more
    EXPECT_EQ(p.minutopedido, "local");
    EXPECT_TRUE(el("Image8").visible());

    stopClock();
    // Stopping the clock with a minute reserved sounds the horn once; the next double click of the
    // same side then takes the minute without asking.
    EXPECT_EQ(played("timbre.wav"), 1);
    dblclick("tiempolocal");
    EXPECT_EQ(fake.dialogs.messages, 0);
    EXPECT_EQ(el("tiempolocal").text(), "1");
    EXPECT_FALSE(el("Image8").visible());
    EXPECT_EQ(p.minutopedido, "");
    EXPECT_EQ(shown("minuto"), "shown");
}

TEST_F(Timeouts, OtherSidesRequestReplacesTheFirst) {
    playFrom("10", "00");
    dblclick("tiempolocal");
    // A request from the other side replaces the first and moves the marker, with no dialog either
    // way.
    dblclick("tiempovisita");
    EXPECT_FALSE(el("Image8").visible());
    EXPECT_TRUE(el("Image9").visible());
    EXPECT_EQ(p.minutopedido, "visita");
    dblclick("tiempolocal");
    EXPECT_TRUE(el("Image8").visible());
    EXPECT_FALSE(el("Image9").visible());
    EXPECT_EQ(p.minutopedido, "local");
    EXPECT_EQ(fake.dialogs.messages, 0);
}

// Once the away side has reserved and the clock is stopped, a home double click asks. No keeps the
// away reservation with nothing taken; Yes gives the minute to the home side and clears the
// reservation, leaving the away count at 0.
TEST_F(Timeouts, CuidadoDecidesWhoTakesAReservedMinute) {
    playFrom("10", "00");
    dblclick("tiempovisita");
    stopClock();

    fake.dialogs.answer(Answer::No);
    dblclick("tiempolocal");
    EXPECT_EQ(fake.dialogs.lastText, "El minuto fue solicitado por HOCKEY, \ndesea que sea tomado por PATIN?");
    EXPECT_EQ(fake.dialogs.lastTitle, "Cuidado!!!");
    EXPECT_EQ(fake.dialogs.lastButtons, Buttons::YesNo);
    EXPECT_EQ(fake.dialogs.lastIcon, Icon::None);
    EXPECT_TRUE(el("Image9").visible());
    EXPECT_EQ(p.minutopedido, "visita");
    EXPECT_EQ(el("tiempolocal").text(), "0");
    EXPECT_EQ(shown("minuto"), "absent");

    fake.dialogs.answer(Answer::Yes);
    dblclick("tiempolocal");
    // One dialog per double click: two in all.
    EXPECT_EQ(fake.dialogs.messages, 2);
    EXPECT_FALSE(el("Image9").visible());
    EXPECT_EQ(p.minutopedido, "");
    EXPECT_EQ(el("tiempolocal").text(), "1");
    EXPECT_EQ(el("tiempovisita").text(), "0");
    EXPECT_EQ(minuto()["nomminuto"].text(), "PATIN");
}

TEST_F(Timeouts, CuidadoTheOtherWayRound) {
    playFrom("10", "00");
    dblclick("tiempolocal");
    stopClock();
    fake.dialogs.answer(Answer::Yes);
    dblclick("tiempovisita");
    EXPECT_EQ(fake.dialogs.lastText, "El minuto fue solicitado por PATIN, \ndesea que sea tomado por HOCKEY?");
    EXPECT_EQ(el("tiempovisita").text(), "1");
    EXPECT_FALSE(el("Image8").visible());
    EXPECT_EQ(minuto()["nomminuto"].text(), "HOCKEY");
}

// The count tops out at 2: the second minute disables tiempolocal, so further double clicks do
// nothing until Label3a gives one back and re-enables it.
TEST_F(Timeouts, CountStopsAtTwoUntilOneIsGivenBack) {
    takeHomeAt1234();
    click(minuto(), "finmiuto");
    dblclick("tiempolocal");
    EXPECT_EQ(el("tiempolocal").text(), "2");
    EXPECT_FALSE(el("tiempolocal").enabled());
    click(minuto(), "finmiuto");

    dblclick("tiempolocal");  // swallowed by the disabled count
    EXPECT_EQ(el("tiempolocal").text(), "2");
    EXPECT_EQ(shown("minuto"), "absent");
    EXPECT_EQ(p.minutopedido, "");

    dblclick("Label3a");
    EXPECT_EQ(el("tiempolocal").text(), "1");
    EXPECT_TRUE(el("tiempolocal").enabled());
    dblclick("tiempolocal");
    EXPECT_EQ(el("tiempolocal").text(), "2");
    EXPECT_EQ(shown("minuto"), "shown");

    dblclick("Label3b");  // the away side has none to give back
    EXPECT_EQ(el("tiempovisita").text(), "0");
}

// Only the first case gives the minute back, with the clock stopped, the period started and the
// clock not at 00:00; a running clock, 00:00 or "noiniciado" each leave the count at 1.
TEST_F(Timeouts, GiveBackOnlyWithTheGameStoppedAfterItRan) {
    struct Case {
        const char* what;
        bool running;
        const char* a;
        const char* b;
        const char* estado;
        const char* expected;
    } cases[] = {
        {"stopped during play", false, "12", "34", "iniciado", "0"},
        {"clock running", true, "12", "34", "iniciado", "1"},
        {"clock at 00:00", false, "00", "00", "iniciado", "1"},
        {"not started in this period", false, "12", "34", "noiniciado", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset to 1 for each case, so a give-back shows as 0.
        el("tiempovisita").setText("1");
        el("a").setText(c.a);
        el("b").setText(c.b);
        p.estadoinicio = c.estado;
        // Set directly rather than by the clock click, and cleared again after the check, so each
        // case starts from a stopped clock.
        p.timer1.setEnabled(c.running);
        dblclick("Label3b");
        EXPECT_EQ(el("tiempovisita").text(), c.expected);
        p.timer1.setEnabled(false);
    }
}

TEST_F(Timeouts, NothingBeforeTheClockHasRunInThePeriod) {
    el("a").setText("12");
    el("b").setText("34");
    // The fixture starts with the period not yet begun, so both double clicks are ignored
    // outright.
    ASSERT_EQ(p.estadoinicio, "noiniciado");
    dblclick("tiempolocal");
    dblclick("tiempovisita");
    EXPECT_EQ(el("tiempolocal").text(), "0");
    EXPECT_EQ(el("tiempovisita").text(), "0");
    EXPECT_FALSE(el("Image8").visible());
    EXPECT_FALSE(el("Image9").visible());
    EXPECT_EQ(p.minutopedido, "");
    EXPECT_EQ(shown("minuto"), "absent");
}

// At 00:00 a stopped clock is treated like a running one: the double click reserves rather than
// takes, and a Yes to the other side moves the reservation instead of opening a minute.
TEST_F(Timeouts, AtZeroZeroAStoppedClockOnlyReserves) {
    el("a").setText("00");
    el("b").setText("00");
    p.estadoinicio = "iniciado";
    dblclick("tiempovisita");
    EXPECT_TRUE(el("Image9").visible());
    EXPECT_EQ(p.minutopedido, "visita");
    EXPECT_EQ(el("tiempovisita").text(), "0");
    EXPECT_EQ(shown("minuto"), "absent");
    // Handing it to the other side there reserves it for that side.
    fake.dialogs.answer(Answer::Yes);
    dblclick("tiempolocal");
    EXPECT_FALSE(el("Image9").visible());
    EXPECT_TRUE(el("Image8").visible());
    EXPECT_EQ(p.minutopedido, "local");
}

TEST_F(Timeouts, DoubleClickOnTheMarkerCancelsTheRequest) {
    for (const char* side : {"tiempolocal", "tiempovisita"}) {
        SCOPED_TRACE(side);
        const char* marker = std::string(side) == "tiempolocal" ? "Image8" : "Image9";
        playFrom("10", "00");
        dblclick(side);
        ASSERT_TRUE(el(marker).visible());
        // Double-clicking the marker drops the request, so stopping the clock afterwards sounds no
        // horn; the loop's playFrom restarts the clock from 10:00 for the second side.
        dblclick(marker);
        EXPECT_FALSE(el(marker).visible());
        EXPECT_EQ(p.minutopedido, "");
        stopClock();
        EXPECT_EQ(played("timbre.wav"), 0);
    }
}

TEST_F(Timeouts, EarlyEndClosesBothWindowsWithTheHorn) {
    p.pantallaauxiliar = "SI";
    takeHomeAt1234();
    wait(20);
    EXPECT_EQ(minuto()["seg"].text(), "40");
    // 20 seconds in, 40 remain; the cards' state is noted so the check after the early end shows
    // it left them as they were.
    const bool cardsBefore = el("Image5").enabled();
    click(minuto(), "finmiuto");
    EXPECT_EQ(played("timbre.wav"), 1);
    EXPECT_EQ(shown("minuto"), "absent");
    EXPECT_FALSE(p.timer3.enabled());
    EXPECT_EQ(shown("clonminuto"), "hidden");
    EXPECT_EQ(twin()["min"].text() + ":" + twin()["seg"].text(), "01:00");
    EXPECT_EQ(el("tiempolocal").text(), "1");
    EXPECT_EQ(el("Image5").enabled(), cardsBefore);
    // A further minute brings no horn and no clin, so the countdown really stopped.
    wait(60);
    EXPECT_EQ(played("timbre.wav"), 1);
    EXPECT_EQ(played("clin.wav"), 0);
}

TEST_F(Timeouts, ClosedByTheWindowSystemTheMinuteLeavesThePublicScreen) {
    p.pantallaauxiliar = "SI";
    takeHomeAt1234();
    wait(10);
    // Unloading the window as the window system would stops timer3 and resets the twin, but
    // without the horn that the early end sounds.
    p.unload("minuto");
    EXPECT_FALSE(p.timer3.enabled());
    EXPECT_EQ(shown("clonminuto"), "hidden");
    EXPECT_EQ(twin()["min"].text() + ":" + twin()["seg"].text(), "01:00");
    EXPECT_EQ(played("timbre.wav"), 0);
}

// The running countdown is not restarted when the away side takes its minute. 10 s, then 2 more
// while play resumed (12:34 to 12:32), leave 48, and 48 further seconds reach the horn; the minute
// kept counting while play went on.
TEST_F(Timeouts, OtherSideTakingAMinuteRewritesTheOpenWindow) {
    takeHomeAt1234();
    wait(10);
    // Play resumes meanwhile, then the away side stops it for its own minute.
    click("a");
    wait(2);
    stopClock();
    // The away goal set before its minute shows in the rewritten window.
    el("golvisita").setText("3");
    dblclick("tiempovisita");
    EXPECT_EQ(el("tiempovisita").text(), "1");
    EXPECT_EQ(el("tiempolocal").text(), "1");
    for (Window* w : {&minuto(), &twin()}) {
        EXPECT_EQ((*w)["nomminuto"].text(), "HOCKEY") << w->name();
        EXPECT_EQ((*w)["loqueva"].text(), "12:32") << w->name();
        EXPECT_EQ((*w)["golminvisita"].text(), "3") << w->name();
    }
    EXPECT_EQ(minuto()["seg"].text(), "48");
    wait(1);
    EXPECT_EQ(minuto()["seg"].text(), "47");
    wait(47);
    EXPECT_EQ(shown("minuto"), "absent");
    EXPECT_EQ(played("timbre.wav"), 1);
}

}  // namespace
}  // namespace tabrino
