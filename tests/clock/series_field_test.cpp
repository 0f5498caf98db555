// The series field and the manual period change.
#include "match_fixture.h"

namespace tabrino {
namespace {

using SeriesField = MatchFixture;

// Desk::pick sets the text without a Change and then fires Click. For every item, the seconds
// preset to "33" are expected back at "00", and both relojperiodo and seriejugada must record what
// was picked.
TEST_F(SeriesField, PickLoadsMinutesAndRecordsTheSeries) {
    // The "Adulta Honor" case below expects 30:00, and that rests on this table entry.
    p.tablaseries[31] = "30";  // "Adulta Honor" set apart from "Adulta"
    struct Case {
        const char* item;
        const char* clock;
    } cases[] = {{"Mini Hockey", "12:00"},    {"Sub 17", "18:00"},      {"Adulta", "25:00"},
                 {"Adulta Honor", "30:00"},   {"Entretiempo", "05:00"}, {"Descanso para alargue", "03:00"},
                 {"Cambio de lado", "02:00"}, {"Alargue", "05:00"}};
    // The clock is reset before every pick so that each case starts from 07:33, whatever the
    // previous pick loaded.
    for (const Case& c : cases) {
        el("a").setText("07");
        el("b").setText("33");
        pick(c.item);
        EXPECT_EQ(clock(), c.clock) << c.item;
        EXPECT_EQ(p.relojperiodo, c.clock) << c.item;
        EXPECT_EQ(p.seriejugada, c.item);
    }
}

// Typing fires a Change, not a Click. Only an exact name, matched with case and spaces, replaces
// the minutes. Even then the seconds, relojperiodo and seriejugada keep their preset values, so
// typing never records a series.
TEST_F(SeriesField, TypingLoadsOnlyTheMinutesOfAnExactName) {
    p.tablaseries[31] = "30";
    struct Case {
        const char* typed;
        const char* minutes;
    } cases[] = {
        {"Adult", "07"},
        {"Adulta", "25"},
        {"Adulta Honor", "30"},
        {"adulta", "07"},
        {"ADULTA", "07"},
        {"Adulta ", "07"},
        {" Sub 9", "07"},
        {"Sub 9", "15"},
        {"Sub", "07"},
        {"Aviso", "07"},  // the time-out warning second is no series
        {"Serie que jugara?", "07"},
        {"", "07"},
    };
    // Minutes of "07" mean that nothing was loaded. relojperiodo and seriejugada are preset to
    // values that a real load would overwrite.
    for (const Case& c : cases) {
        el("a").setText("07");
        el("b").setText("33");
        p.relojperiodo = "07:33";
        p.seriejugada = "Sub 13";
        type(c.typed);
        // The typed text is quoted so that leading or trailing spaces and the empty case show in a
        // failure.
        EXPECT_EQ(text("a"), c.minutes) << '"' << c.typed << '"';
        EXPECT_EQ(text("b"), "33") << c.typed;
        EXPECT_EQ(p.relojperiodo, "07:33") << c.typed;
        EXPECT_EQ(p.seriejugada, "Sub 13") << c.typed;
    }
}

// Names missing from the list, including lower-case and trailing-space variants, keep the minutes
// at 07 but zero the seconds. They are still stored as seriejugada.
TEST_F(SeriesField, PickingAnUnknownNameOnlyClearsTheSeconds) {
    el("a").setText("07");
    el("b").setText("33");
    for (const char* item : {"Serie que jugara?", "sub 17", "Sub 17 "}) {
        pick(item);
        EXPECT_EQ(clock(), "07:00") << item;
        EXPECT_EQ(p.seriejugada, item);
    }
}

// Each case answers Yes to the confirmation. The period goes 1 -> E -> 2 -> 1, and any unknown
// text goes to "1". Entering the break loads 05 minutes, and every other target zeroes the
// minutes.
TEST_F(SeriesField, ManualPeriodChangeCyclesOneBreakTwoOnYes) {
    struct Case {
        const char* from;
        const char* to;
        const char* minutes;
    } cases[] = {{"1", "E", "05"}, {"E", "2", "00"}, {"2", "1", "00"}, {"x", "1", "00"}};
    for (const Case& c : cases) {
        el("periodo").setText(c.from);
        el("a").setText("17");
        el("b").setText("42");
        // contadorfin starts at 2 so that each case shows that only a move to "1" resets it to 0.
        p.contadorfin = 2;
        fake.dialogs.answer(Answer::Yes);
        dblclick("periodo");
        EXPECT_EQ(fake.dialogs.lastText, "Desea Cambiar el Periodo?");
        EXPECT_EQ(fake.dialogs.lastTitle, "Confirmacion");
        EXPECT_EQ(fake.dialogs.lastIcon, Icon::Question);
        EXPECT_EQ(text("periodo"), c.to) << c.from;
        EXPECT_EQ(text("a"), c.minutes) << c.from;
        EXPECT_EQ(text("b"), "42") << "the seconds are never touched";
        // This is true for the "2" and "x" cases, the two whose target is "1".
        bool reset = std::string(c.to) == "1";
        EXPECT_EQ(p.contadorfin, reset ? 0 : 2) << c.from;
    }
}

// The period starts at "1", so one Yes moves it to "E". It leaves the same cambioperiodo and
// mitadjuego marks that the automatic end of the first period leaves.
TEST_F(SeriesField, ManualBreakIsHeldLikeThePeriodEndsBreak) {
    fake.dialogs.answer(Answer::Yes);
    dblclick("periodo");
    EXPECT_EQ(text("periodo"), "E");
    EXPECT_TRUE(p.cambioperiodo);
    EXPECT_EQ(p.mitadjuego, "1");
}

// With No the question is still asked once, but the period, the minutes and cambioperiodo stay
// untouched.
TEST_F(SeriesField, NoLeavesThePeriodAlone) {
    el("a").setText("17");
    fake.dialogs.answer(Answer::No);
    dblclick("periodo");
    EXPECT_EQ(fake.dialogs.messages, 1);
    EXPECT_EQ(text("periodo"), "1");
    EXPECT_EQ(text("a"), "17");
    EXPECT_FALSE(p.cambioperiodo);
}

// Sub 9 is loaded and three seconds run. The double-click is then tried once with the clock
// running and once after a second click on "a" stops it. In both states no question is asked and
// nothing changes.
TEST_F(SeriesField, NoManualChangeOnceTheClockHasRunInThePeriod) {
    pick("Sub 9");
    click("a");
    wait(3);
    for (bool running : {true, false}) {
        if (!running) click("a");
        ASSERT_EQ(p.timer1.enabled(), running);
        std::string before = clock();
        dblclick("periodo");  // no answer queued: a question would fail the test
        EXPECT_EQ(fake.dialogs.messages, 0);
        EXPECT_EQ(text("periodo"), "1");
        EXPECT_EQ(clock(), before);
        EXPECT_FALSE(p.cambioperiodo);
    }
}

// The hold a break puts on the suspension clocks ends when play starts again,
// also when the operator moved the period by hand.
TEST_F(SeriesField, ManualSecondPeriodLetsSuspensionClocksRun) {
    // Two Yes answers take the period from "1" through "E" to "2". The second answer clears
    // cambioperiodo, and the suspension check below depends on that.
    for (int i = 0; i < 2; ++i) {
        fake.dialogs.answer(Answer::Yes);
        dblclick("periodo");
    }
    ASSERT_EQ(text("periodo"), "2");
    EXPECT_FALSE(p.cambioperiodo);
    EXPECT_EQ(p.mitadjuego, "2");

    // A home suspension of 02:00 is set by hand. After two seconds of play it must read 01:58,
    // which shows the suspension clock is not held.
    p.castigolocal1 = "activo";
    p.castigadoslocal = 1;
    el("c").setText("02");
    el("d").setText("00");
    pick("Sub 9");
    click("a");
    wait(2);
    EXPECT_EQ(text("c") + ":" + text("d"), "01:58");
}

}  // namespace
}  // namespace tabrino
