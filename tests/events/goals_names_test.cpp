// Goals by the score and its buttons, team names by the input box.
#include <string>
#include <vector>

#include "team_fixture.h"

namespace tabrino {
namespace {

// One side's element names: its score, the buttons that raise and lower it, its name label, the
// prompt the name dialog must show for it, and the other side's score, which the goal cases check
// stays untouched.
struct SideNames {
    const char* score;
    const char* plus;
    const char* minus;
    const char* name;
    const char* prompt;
    const char* otherScore;
};
const SideNames kHome{"gollocal", "Command5", "Command6", "equipolocal", "Configurar Equipo Local", "golvisita"};
const SideNames kAway{"golvisita", "Command7", "Command8", "equipovisita", "Configurar Equipo Visitante", "gollocal"};

// Click sequences: 's' the score itself, '+' and '-' its buttons.
TEST_F(TeamEvents, GoalsNeverGoBelowZero) {
    // Traced cases: from "0", "--+" holds at 0 twice and then gives 1; a click on the score adds
    // one like "+", so "9" with "s" reads "10"; an empty start counts as 0 ("+" gives 1), and
    // "abc" or "-3" end at "0" after a minus.
    struct Case {
        const char* start;
        const char* clicks;
        const char* expected;
    } cases[] = {
        {"0", "-", "0"},  {"0", "--+", "1"},   {"9", "s", "10"},     {"9", "+", "10"},
        {"10", "-", "9"}, {"2", "---s", "1"},  {"", "+", "1"},       {"abc", "-", "0"},
        {"-3", "-", "0"}, {"1", "-+-s-", "0"}, {"5", "sss---", "5"},
    };
    for (const SideNames* side : {&kHome, &kAway}) {
        for (const Case& c : cases) {
            el(side->score).setText(c.start);
            // Reset to 7 before every case, so the later check catches any click that reaches the
            // wrong side.
            el(side->otherScore).setText("7");
            for (const char* k = c.clicks; *k; ++k)
                click(*k == 's' ? side->score : *k == '+' ? side->plus : side->minus);
            EXPECT_EQ(el(side->score).text(), c.expected) << side->score << " from '" << c.start << "' " << c.clicks;
            EXPECT_EQ(el(side->otherScore).text(), "7");
        }
    }
}

TEST_F(TeamEvents, ScoreClickCountsWhileTheClockRuns) {
    // "a" holds the clock's minutes, and a click on it starts or stops the clock; with 10 minutes
    // set, the toggle starts it.
    el("a").setText("10");
    toggleClock();
    wait(2);
    click("gollocal");
    click("Command7");
    EXPECT_TRUE(p.timer1.enabled());
    EXPECT_EQ(el("gollocal").text(), "1");
    EXPECT_EQ(el("golvisita").text(), "1");
}

TEST_F(TeamEvents, NameEntryUpperCasesAndIgnoresEmptyReplies) {
    // Five hundred plain bytes here, and below 250 two-byte "ñ" that also make 500 bytes, to show
    // that long names come back whole.
    const std::string longName(500, 'x');
    std::string longAccents;
    for (int i = 0; i < 250; ++i) longAccents += "ñ";
    std::string longAccentsUpper;
    for (int i = 0; i < 250; ++i) longAccentsUpper += "Ñ";
    // Cases run in order on the same label, so the empty reply and the cancel expect the earlier
    // "ÑANDÚ FC" to stay; leading spaces are kept.
    struct Case {
        bool cancel;
        std::string reply;
        std::string expected;
    } cases[] = {
        {false, "ñandú fc", "ÑANDÚ FC"},
        {false, "", "ÑANDÚ FC"},
        {true, "", "ÑANDÚ FC"},
        {false, "  cp vic", "  CP VIC"},
        {false, longName, std::string(500, 'X')},
        {false, longAccents, longAccentsUpper},
        {false, "los 🏑 ángeles ⚽ çà", "LOS 🏑 ÁNGELES ⚽ ÇÀ"},
        {false, "e\xCC\x81lan", "E\xCC\x81LAN"},  // a combining accent stays where it is
        {false, "\xC3", "\xC3"},                  // a broken trailing byte is kept as it came
    };
    for (const SideNames* side : {&kHome, &kAway}) {
        for (const Case& c : cases) {
            // Set to Left before each entry, so the centred check shows that the entry itself
            // recentres the label.
            el(side->name).setAlign(Align::Left);
            // The answer is queued before the double click that opens the dialog; TearDown fails
            // the test if any answer is left unused.
            if (c.cancel)
                fake.dialogs.cancel();
            else
                fake.dialogs.reply(c.reply);
            dblclick(side->name);
            EXPECT_EQ(el(side->name).text(), c.expected) << side->name << " reply '" << c.reply << "'";
            EXPECT_EQ(el(side->name).align(), Align::Center);
            EXPECT_EQ(fake.dialogs.lastPrompt, side->prompt);
            EXPECT_EQ(fake.dialogs.lastInputTitle, "Actualizar Dato");
        }
    }
    // The dialog opens once per case, even for empty or cancelled replies: 2 sides × 9 cases = 18.
    EXPECT_EQ(fake.dialogs.inputs, 2 * static_cast<int>(std::size(cases)));
}

TEST_F(TeamEvents, NameIsNotAskedForWhileTheClockRuns) {
    el("a").setText("10");
    toggleClock();
    el("equipolocal").setAlign(Align::Left);
    // While the clock runs, a double click asks nothing, so neither the name nor its alignment
    // changes.
    dblclick("equipolocal");
    dblclick("equipovisita");
    EXPECT_EQ(fake.dialogs.inputs, 0);
    EXPECT_EQ(el("equipolocal").text(), "L O C A L");
    EXPECT_EQ(el("equipovisita").text(), "V I S I T A");
    EXPECT_EQ(el("equipolocal").align(), Align::Left);
    toggleClock();
    fake.dialogs.reply("patín");
    dblclick("equipolocal");
    EXPECT_EQ(el("equipolocal").text(), "PATÍN");
}

}  // namespace
}  // namespace tabrino
