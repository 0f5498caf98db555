// The possession count: its step in the game-clock tick, the warnings, the
// restart by Alt+X (Command9's access key) and the possession window.
#include "timeout_fixture.h"

namespace tabrino {
namespace {

// The fixture turns the possession count on before each test. big() reads the copy in the
// possession window, altX() presses Command9 as its access key would, and start() sets the given
// minutes with 00 seconds and starts the clock with the click on "a".
struct Possession : Scoreboard {
    void SetUp() override {
        Scoreboard::SetUp();
        p.conposesion = "SI";
    }
    Element& posesion() { return el("posesion"); }
    std::string big() { return p.win("tenencia")["segunditos"].text(); }
    void altX() { p.press(el("Command9")); }
    void start(const char* minutes = "10") {
        el("a").setText(minutes);
        el("b").setText("00");
        click("a");
    }
};

// The count starts at 45 and drops by one each second: 39 s leave 06 and 40 leave 05. Per the
// table, the five-second warning follows avisocinco alone, the end sound needs both flags, and
// ceroavisado ends "si" just when avisocinco is on.
TEST_F(Possession, CountsDownFrom45AndHoldsAtZeroInMagenta) {
    struct Case {
        const char* cinco;
        const char* cero;
        int avisoPlays;
        int clinPlays;
        const char* ceroavisado;
    } cases[] = {
        {"si", "si", 1, 1, "si"},
        {"si", "no", 1, 0, "si"},
        {"no", "si", 0, 0, "no"},  // the end warning needs both
        {"no", "no", 0, 0, "no"},
    };
    // Each case ends by stopping the clock and pressing Alt+X, and start() resets the clock, so
    // the next case begins again at 45 and 10:00.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cinco) + "/" + c.cero);
        p.avisocinco = c.cinco;
        p.avisocero = c.cero;
        fake.sounds.plays.clear();
        start();
        wait(39);
        EXPECT_EQ(posesion().text(), "06");
        EXPECT_EQ(fake.sounds.played("aviso.wav"), 0);
        wait(1);
        EXPECT_EQ(posesion().text(), "05");
        EXPECT_EQ(big(), "05");
        EXPECT_EQ(fake.sounds.played("aviso.wav"), c.avisoPlays);
        wait(4);
        EXPECT_EQ(posesion().text(), "01");
        EXPECT_EQ(posesion().color(), colors::yellow);
        wait(1);
        EXPECT_EQ(posesion().text(), "00");
        EXPECT_EQ(big(), "00");
        EXPECT_EQ(posesion().color(), colors::magenta);
        EXPECT_EQ(p.win("tenencia")["segunditos"].color(), colors::white);
        EXPECT_EQ(p.ceroavisado, c.ceroavisado);
        wait(20);  // held at 00: nothing more sounds
        EXPECT_EQ(posesion().text(), "00");
        EXPECT_EQ(fake.sounds.played("aviso.wav"), c.avisoPlays);
        EXPECT_EQ(fake.sounds.played("clin.wav"), c.clinPlays);
        // 65 seconds after 10:00.
        EXPECT_EQ(el("a").text() + ":" + el("b").text(), "08:55");  // the game clock went on regardless
        stopClock();
        altX();
    }
}

// Alt+X sets ceroavisado back to "no", so every 50-second run past 00 sounds each warning once
// more, and the totals read 1, 2, 3.
TEST_F(Possession, EachRestartGivesOneMoreOfEachWarning) {
    p.avisocinco = "si";
    p.avisocero = "si";
    start();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        wait(50);
        EXPECT_EQ(fake.sounds.played("aviso.wav"), run);
        EXPECT_EQ(fake.sounds.played("clin.wav"), run);
        altX();
        EXPECT_EQ(p.ceroavisado, "no");
    }
}

TEST_F(Possession, AltXRestartsEverywhereAtOnce) {
    start();
    // 45 − 28 = 17; the restart leaves the game clock running, so the count goes on from 45 at
    // once.
    wait(28);
    ASSERT_EQ(posesion().text(), "17");
    altX();
    EXPECT_EQ(posesion().text(), "45");
    EXPECT_EQ(posesion().color(), colors::yellow);
    EXPECT_EQ(big(), "45");
    EXPECT_TRUE(p.timer1.enabled());
    wait(1);
    EXPECT_EQ(posesion().text(), "44");
    // Restarting from the magenta 00.
    wait(44);
    // After 44 more seconds the count sits at 00 in magenta; Alt+X from there turns it yellow
    // again.
    ASSERT_EQ(posesion().color(), colors::magenta);
    altX();
    EXPECT_EQ(posesion().color(), colors::yellow);
    EXPECT_EQ(posesion().text(), "45");
}

TEST_F(Possession, AltXCreatesThePossessionWindowHidden) {
    // The window does not exist until Alt+X, which loads it without showing it.
    ASSERT_EQ(shown("tenencia"), "absent");
    altX();
    EXPECT_EQ(shown("tenencia"), "hidden");
    EXPECT_EQ(big(), "45");
}

// 15 s from 45 leave 30 with the clock at 09:45. In period "E" the clock runs on to 09:35 but the
// count stays, and it resumes as soon as the period reads "2".
TEST_F(Possession, FrozenWhileTheClockIsStoppedAndDuringBreaks) {
    start();
    wait(15);
    ASSERT_EQ(posesion().text(), "30");
    stopClock();
    wait(10);
    EXPECT_EQ(posesion().text(), "30");
    el("periodo").setText("E");
    click("a");
    wait(10);
    EXPECT_EQ(el("a").text() + ":" + el("b").text(), "09:35");
    EXPECT_EQ(posesion().text(), "30");
    el("periodo").setText("2");
    wait(1);
    EXPECT_EQ(posesion().text(), "29");
}

TEST_F(Possession, SwitchedOffTheTickLeavesItAloneButAltXStillWrites) {
    // With the count switched off, the tick leaves a written 17 alone, while Alt+X still writes 45
    // in both places.
    p.conposesion = "NO";
    posesion().setText("17");
    start();
    wait(5);
    EXPECT_EQ(posesion().text(), "17");
    altX();
    EXPECT_EQ(posesion().text(), "45");
    EXPECT_EQ(big(), "45");
}

TEST_F(Possession, ClosingThePossessionWindow) {
    p.tenenciaauxiliar = "si";
    p.win("tenencia").setLeft(19200);  // on the public's screen, as the settings put it
    p.win("tenencia").show();
    // Clicking "finmiuto" in the possession window turns the setting off and unloads the window.
    click(p.win("tenencia"), "finmiuto");
    EXPECT_EQ(p.tenenciaauxiliar, "no");
    EXPECT_EQ(shown("tenencia"), "absent");
    EXPECT_EQ(shown("configuracion"), "absent");  // not opened to clear its box

    // The count goes on being written; the window comes back hidden.
    start();
    // The first tick writes 44 into a window it loads again, hidden.
    wait(1);
    EXPECT_EQ(shown("tenencia"), "hidden");
    EXPECT_EQ(big(), "44");
}

}  // namespace
}  // namespace tabrino
