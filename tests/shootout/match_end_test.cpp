// The end-of-match screen: the result fill, the seven-tick delay and the close.
#include "assembly/assembly.h"
#include "fixture.h"

namespace tabrino::testing {
namespace {

// Each case here shares the fixture's one program, so a case starts from whatever windows and
// fields the case before it left.
struct MatchEnd : Scoreboard {
    // The result fields shown on one window, as "GANADOR <name>" or "EMPATE".
    std::string result(const std::string& window) {
        Window& w = p.win(window);
        std::string out;
        // The visible fields are taken in the order ganador1, ganador2, empate and joined by
        // single spaces, so a home win reads as ganador1's text, a space, then ganador2's, as in
        // "GANADOR CAÑUELAS". With no field visible the result is empty.
        if (w["ganador1"].visible()) out += w["ganador1"].text();
        if (w["ganador2"].visible()) out += (out.empty() ? "" : " ") + w["ganador2"].text();
        if (w["empate"].visible()) out += (out.empty() ? "" : " ") + w["empate"].text();
        return out;
    }
    // The seven waited ticks are the delay ShownOnTheSeventhTick pins down. After this, finpartido
    // is already on screen when the caller clicks its finmiuto picture.
    void endMatchAndShow() {
        fillMatchEnd(p);
        wait(7);
    }
};

// An empty expected text marks the level score with conpenales "SI". In that case the shoot-out
// legend is shown, timer2 stays off and finpartido is never loaded. Every other case starts timer2
// and fills both end windows while they are still hidden.
TEST_F(MatchEnd, ResultByTheNumbersOfTheGoals) {
    struct Case {
        const char* local;
        const char* visita;
        const char* conpenales;
        const char* expected;  // on both windows; empty: no end screen
    } cases[] = {
        {"3", "2", "NO", "GANADOR CAÑUELAS"},
        {"2", "3", "NO", "GANADOR OLÍMPICO"},
        {"10", "9", "NO", "GANADOR CAÑUELAS"},  // by number, not by text
        {"9", "10", "SI", "GANADOR OLÍMPICO"},
        {"2", "2", "NO", "EMPATE"},
        {"0", "0", "NO", "EMPATE"},
        {"2", "2", "SI", ""},
    };
    for (const Case& c : cases) {
        // A fresh fake desktop and program per case, so no earlier result fields or timer state
        // carry into the next row.
        FakeServices f;
        f.monitors.monitors = {{{0, 0, 1280, 720}, true}, {{1280, 0, 2560, 720}, false}};
        Program q{f.services(), matchBlueprint()};
        q.setStrict(true);
        q.start();
        q.form1()["equipolocal"].setText("CAÑUELAS");
        q.form1()["equipovisita"].setText("OLÍMPICO");
        q.form1()["gollocal"].setText(c.local);
        q.form1()["golvisita"].setText(c.visita);
        q.conpenales = c.conpenales;
        fillMatchEnd(q);
        SCOPED_TRACE(std::string(c.local) + "-" + c.visita + " conpenales " + c.conpenales);
        // Only the penalties row has an empty expected text, so this flag alone chooses between
        // the two branches checked below.
        const bool penalties = std::string(c.expected).empty();
        EXPECT_EQ(q.form1()["leyendapenal"].visible(), penalties);
        EXPECT_EQ(q.timer2.enabled(), !penalties);
        if (penalties) {
            // existing() does not load the window, so a null here means fillMatchEnd never created
            // finpartido.
            EXPECT_EQ(q.existing("finpartido"), nullptr);
            continue;
        }
        for (const char* window : {"finpartido", "clonfinpartido"}) {
            Window& w = q.win(window);
            // Filled but not shown yet: the showing waits for timer2, as the tick test below
            // checks.
            EXPECT_FALSE(w.shown()) << window;
            EXPECT_EQ(w.state(), WindowState::Maximized) << window;
            EXPECT_TRUE(w["fin"].visible()) << window;
            std::string shownResult;
            for (const char* field : {"ganador1", "ganador2", "empate"})
                if (w[field].visible()) shownResult += (shownResult.empty() ? "" : " ") + w[field].text();
            EXPECT_EQ(shownResult, c.expected) << window;
        }
    }
}

// The home name keeps its leading, trailing and doubled spaces on both end windows, with nothing
// trimmed or collapsed.
TEST_F(MatchEnd, WinnerNameIsCopiedAsShown) {
    names("  los   DE   acá ", "V I S I T A");
    goals("1", "0");
    fillMatchEnd(p);
    EXPECT_EQ(at("finpartido", "ganador2").text(), "  los   DE   acá ");
    EXPECT_EQ(at("clonfinpartido", "ganador2").text(), "  los   DE   acá ");
}

// Each step of 1000 on the fake clock yields exactly one timer2 tick. contadortimer2 counts from 1
// to 6 with finpartido still hidden. The seventh tick shows it, stops timer2 and sets the counter
// back to 0, and the operator window stays shown. The public copy appears only for "SI"; lowercase
// "no" keeps it hidden like "NO".
TEST_F(MatchEnd, ShownOnTheSeventhTick) {
    struct Case {
        const char* pantallaauxiliar;
        bool publicShown;
    } cases[] = {{"NO", false}, {"SI", true}, {"no", false}};
    for (const Case& c : cases) {
        FakeServices f;
        f.monitors.monitors = {{{0, 0, 1280, 720}, true}, {{1280, 0, 2560, 720}, false}};
        Program q{f.services(), matchBlueprint()};
        q.setStrict(true);
        q.start();
        q.pantallaauxiliar = c.pantallaauxiliar;
        q.form1()["gollocal"].setText("1");
        fillMatchEnd(q);
        SCOPED_TRACE(c.pantallaauxiliar);
        for (int tick = 1; tick <= 6; ++tick) {
            f.clock.now += 1000;
            q.runDueTimers();
            EXPECT_FALSE(q.win("finpartido").shown()) << "tick " << tick;
            EXPECT_EQ(q.contadortimer2, tick);
        }
        f.clock.now += 1000;
        q.runDueTimers();
        EXPECT_TRUE(q.win("finpartido").shown());
        EXPECT_EQ(q.win("clonfinpartido").shown(), c.publicShown);
        EXPECT_FALSE(q.timer2.enabled());
        EXPECT_EQ(q.contadortimer2, 0);
        EXPECT_TRUE(q.form1().shown());
    }
}

// Both ways of closing end the same: finpartido is unloaded, while clonfinpartido stays loaded but
// hidden with all result fields invisible. ganador2 still holds the fixture's home name, since 4-1
// is a home win.
TEST_F(MatchEnd, CloseUnloadsTheOperatorScreenAndHidesThePublicOne) {
    struct Case {
        const char* pantallaauxiliar;
        bool byWindowSystem;  // closed without its close picture
    } cases[] = {{"SI", false}, {"NO", false}, {"SI", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pantallaauxiliar) + (c.byWindowSystem ? " window system" : " finmiuto"));
        p.pantallaauxiliar = c.pantallaauxiliar;
        goals("4", "1");
        endMatchAndShow();
        // unload() stands for closing by the window system, without the finmiuto picture's click
        // handler.
        if (c.byWindowSystem)
            p.unload("finpartido");
        else
            click("finpartido", "finmiuto");
        EXPECT_EQ(p.existing("finpartido"), nullptr);
        ASSERT_NE(p.existing("clonfinpartido"), nullptr);
        EXPECT_FALSE(shown("clonfinpartido"));
        EXPECT_EQ(result("clonfinpartido"), "");
        EXPECT_EQ(at("clonfinpartido", "ganador2").text(), "L O C A L");  // kept, hidden
    }
}

// A later fill must hide the fields of the earlier result. For example, 1-1 first shows empate,
// and 2-1 afterwards must show the home winner with empate hidden again. Rows without closeBetween
// fill an end window that is already open. The last click closes it so the next row starts closed.
TEST_F(MatchEnd, ASecondMatchEndShowsOnlyTheNewResult) {
    struct Case {
        const char* first[2];
        const char* second[2];
        const char* expected;
        bool closeBetween;
    } cases[] = {
        {{"1", "1"}, {"2", "1"}, "GANADOR L O C A L", true},
        {{"2", "1"}, {"1", "1"}, "EMPATE", true},
        {{"0", "5"}, {"3", "3"}, "EMPATE", false},
        {{"3", "3"}, {"0", "5"}, "GANADOR V I S I T A", false},
    };
    for (const char* aux : {"SI", "NO"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(aux) + " " + c.expected + (c.closeBetween ? " closed" : " left open"));
            p.pantallaauxiliar = aux;
            goals(c.first[0], c.first[1]);
            endMatchAndShow();
            if (c.closeBetween) click("finpartido", "finmiuto");
            goals(c.second[0], c.second[1]);
            endMatchAndShow();
            EXPECT_EQ(result("finpartido"), c.expected);
            EXPECT_EQ(result("clonfinpartido"), c.expected);
            click("finpartido", "finmiuto");
        }
    }
}

// win() loads a window that existing() reported gone, so the reopened finpartido shows its design
// values again: an empty ganador2, ganador1 hidden and fin visible.
TEST_F(MatchEnd, ReopenedOperatorScreenStartsFromItsDesign) {
    goals("2", "0");
    endMatchAndShow();
    click("finpartido", "finmiuto");
    Window& fresh = p.win("finpartido");
    EXPECT_EQ(fresh["ganador2"].text(), "");
    EXPECT_FALSE(fresh["ganador1"].visible());
    EXPECT_TRUE(fresh["fin"].visible());
}

}  // namespace
}  // namespace tabrino::testing
