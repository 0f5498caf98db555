// Cards, the two suspension slots of each side, the card counters and the
// freeing of slots by the countdown, by hand and at a period end.
#include <string>

#include "events/events.h"
#include "team_fixture.h"

namespace tabrino {
namespace {

// Slots filled by the first card of a side must show their clock texts in this colour, and slots
// filled by the second card in colors::red (see kCards).
constexpr Rgb kHighlight = 0x0078D7;  // the fake platform's highlight colour
// This is the exact text of the confirmation dialog. It is compared with ==, so the line break and
// punctuation must match character for character.
const char* const kSecondPlayer = "Ya tiene un jugador de este equipo castigado,\ndesea agregar un segundo jugador?";

// Names of one suspension slot. The member pointers into Variables let one helper read any slot's
// state and clock flag as p.*s.state, whichever side or slot it is.
struct SlotNames {
    const char* picture;
    const char* minutes;
    const char* colon;
    const char* seconds;
    std::string Variables::*state;
    std::string Variables::*clockFlag;
};
// Each side has two slots. Slot 2 uses the same element names with a "2" or "b" suffix.
const SlotNames kHome1{"amonlocal", "c", "Label1", "d", &Variables::castigolocal1, &Variables::relojlocal1};
const SlotNames kHome2{"amonlocal2", "c2", "Label1b", "d2", &Variables::castigolocal2, &Variables::relojlocal2};
const SlotNames kAway1{"amonvisita", "e", "Label8", "f", &Variables::castigovisita1, &Variables::relojvisita1};
const SlotNames kAway2{"amonvisita2", "e2", "Label8b", "f2", &Variables::castigovisita2, &Variables::relojvisita2};

// pairIcon is the other card picture of the same side. minutes is the value the slot clock starts
// from, and suspended points at the side's count of running suspensions.
struct CardNames {
    const char* icon;
    const char* pairIcon;
    const char* counter;
    const SlotNames* slot1;
    const SlotNames* slot2;
    std::int16_t Variables::*suspended;
    const char* minutes;
    Rgb color;
};
// The order matters. Entries alternate first and second card of a side, home then away, and the
// tests index kCards[side] and kCards[side + 1] with side 0 or 2. kCards[2] and kCards[3] are the
// away cards.
const CardNames kCards[] = {
    {"Image5", "Image6", "numazuleslocal", &kHome1, &kHome2, &Variables::castigadoslocal, "02", kHighlight},
    {"Image6", "Image5", "numrojaslocal", &kHome1, &kHome2, &Variables::castigadoslocal, "04", colors::red},
    {"Image4", "Image7", "numazulesvisita", &kAway1, &kAway2, &Variables::castigadosvisita, "02", kHighlight},
    {"Image7", "Image4", "numrojasvisita", &kAway1, &kAway2, &Variables::castigadosvisita, "04", colors::red},
};

struct Cards : TeamEvents {
    // The slot's visibility is taken from its picture. Any of the three clock texts that disagrees
    // is reported, so a half-shown slot fails here instead of passing on the picture alone.
    bool slotShown(const SlotNames& s) {
        bool shown = el(s.picture).visible();
        for (const char* n : {s.minutes, s.colon, s.seconds})
            EXPECT_EQ(el(n).visible(), shown) << n << " against its picture " << s.picture;
        return shown;
    }
    std::string slotClock(const SlotNames& s) { return reading(s.minutes, s.seconds); }
    // A freshly filled slot shows its card's start value, for example "04:00" for the second card
    // of a side.
    void expectSlotFilled(const SlotNames& s, const CardNames& c) {
        EXPECT_TRUE(slotShown(s)) << s.picture;
        EXPECT_EQ(slotClock(s), std::string(c.minutes) + ":00") << s.picture;
        for (const char* n : {s.minutes, s.colon, s.seconds}) EXPECT_EQ(el(n).color(), c.color) << n;
        EXPECT_EQ(p.*s.state, "activo");
        EXPECT_EQ(p.*s.clockFlag, "si");
    }
};

TEST_F(Cards, FirstCardFillsSlotOneWithoutAQuestion) {
    for (const CardNames& c : kCards) {
        // Each card gets a fresh Session. A card left running in slot 1 would make the next card
        // of that side ask the confirmation question.
        Session s;
        // startAndStop comes first because cards are ignored unless a period is under way (see
        // CardsCountOnlyWhileAPeriodIsUnderWay).
        s.startAndStop();
        s.click(c.icon);
        EXPECT_EQ(s.fake.dialogs.messages, 0) << c.icon;
        EXPECT_EQ(s.el(c.slot1->minutes).text() + ":" + s.el(c.slot1->seconds).text(), std::string(c.minutes) + ":00");
        for (const char* n : {c.slot1->picture, c.slot1->minutes, c.slot1->colon, c.slot1->seconds})
            EXPECT_TRUE(s.el(n).visible()) << c.icon << " " << n;
        for (const char* n : {c.slot1->minutes, c.slot1->colon, c.slot1->seconds})
            EXPECT_EQ(s.el(n).color(), c.color) << c.icon << " " << n;
        EXPECT_FALSE(s.el(c.slot2->picture).visible());
        EXPECT_EQ(s.p.*c.slot1->state, "activo");
        EXPECT_EQ(s.p.*c.slot1->clockFlag, "si");
        EXPECT_EQ(s.p.*c.suspended, 1);
        EXPECT_EQ(s.el(c.counter).text(), "1");
        EXPECT_TRUE(s.el(c.counter).visible());
        // The card leaves the pictures as they were.
        EXPECT_TRUE(s.el(c.icon).enabled());
        EXPECT_TRUE(s.el(c.pairIcon).enabled());
    }
}

TEST_F(Cards, SecondCardOfASideAsksForConfirmation) {
    struct Case {
        Answer answer;
        bool filled;
    } cases[] = {{Answer::Yes, true}, {Answer::No, false}};
    for (const Case& k : cases) {
        // Both answers run for both sides in one fixture, so each pass first clears what the
        // previous pass left.
        for (int side : {0, 2}) {
            const CardNames& blue = kCards[side];
            const CardNames& red = kCards[side + 1];
            // The operator frees what the previous case left.
            for (const SlotNames* s : {blue.slot1, blue.slot2})
                if (el(s->picture).visible()) dblclick(s->picture);
            ASSERT_EQ(p.*blue.suspended, 0);
            el(red.counter).setText("0");
            el(red.counter).setVisible(false);
            el(blue.counter).setText("0");
            startAndStop();
            click(blue.icon);
            wait(1);  // the clock is stopped: the slot does not move
            // The answer is queued before the click that raises the dialog.
            fake.dialogs.answer(k.answer);
            click(red.icon);
            EXPECT_EQ(fake.dialogs.lastText, kSecondPlayer);
            EXPECT_EQ(fake.dialogs.lastTitle, "Confirmar!!!");
            EXPECT_EQ(fake.dialogs.lastButtons, Buttons::YesNo);
            EXPECT_EQ(fake.dialogs.lastIcon, Icon::None);
            expectSlotFilled(*blue.slot1, blue);
            EXPECT_EQ(slotShown(*blue.slot2), k.filled) << red.icon;
            EXPECT_EQ(p.*blue.suspended, k.filled ? 2 : 1);
            // On No the second card is refused completely: slot 2 stays hidden, the count stays 1
            // and its counter stays "0".
            EXPECT_EQ(el(red.counter).text(), k.filled ? "1" : "0");
            EXPECT_TRUE(el(red.counter).visible());
            EXPECT_EQ(el(blue.counter).text(), "1");
            if (k.filled) expectSlotFilled(*blue.slot2, red);
        }
    }
}

TEST_F(Cards, ThirdCardIsIgnoredEvenWhenTheFreeHitEnablesIt) {
    startAndStop();
    click("Image5");
    fake.dialogs.answer(Answer::Yes);
    click("Image6");
    ASSERT_EQ(p.castigadoslocal, 2);
    // Five running seconds take 02:00 to 01:55 and 04:00 to 03:55, the values checked at the end.
    toggleClock();
    wait(5);
    toggleClock();
    // The stop leaves a full side's pictures disabled ...
    EXPECT_FALSE(el("Image5").enabled());
    EXPECT_TRUE(el("Image4").enabled());
    // ... the free hit by fouls enables them.
    for (int i = 0; i < 10; ++i) click("faltavisita");
    ASSERT_TRUE(el("Image5").enabled());
    click("Image5");
    click("Image6");
    // The one message is the confirmation for the second card. With two slots in use, the third
    // and fourth clicks raise no dialog and change nothing.
    EXPECT_EQ(fake.dialogs.messages, 1);
    EXPECT_EQ(p.castigadoslocal, 2);
    EXPECT_EQ(el("numazuleslocal").text(), "1");
    EXPECT_EQ(el("numrojaslocal").text(), "1");
    EXPECT_EQ(slotClock(kHome1), "01:55");
    EXPECT_EQ(slotClock(kHome2), "03:55");
}

TEST_F(Cards, CardsCountOnlyWhileAPeriodIsUnderWay) {
    struct Case {
        const char* what;
        const char* a;
        const char* b;
        bool started;
        const char* periodo;
    } cases[] = {
        {"clock at 00:00", "00", "00", true, "1"},
        {"clock blank", "", "", true, "1"},
        {"not started in this period", "10", "00", false, "1"},
        {"break", "05", "00", true, "E"},
    };
    // Each case breaks one condition a card needs: time on the clock, the estadoinicio state, or a
    // period other than "E". Every card picture is clicked in each case.
    for (const Case& c : cases) {
        el("a").setText(c.a);
        el("b").setText(c.b);
        p.estadoinicio = c.started ? "iniciado" : "noiniciado";
        el("periodo").setText(c.periodo);
        activafalta(p, true);
        for (const CardNames& card : kCards) click(card.icon);
        EXPECT_EQ(p.castigadoslocal + p.castigadosvisita, 0) << c.what;
        EXPECT_FALSE(el("amonlocal").visible()) << c.what;
        EXPECT_FALSE(el("amonvisita").visible()) << c.what;
        for (const CardNames& card : kCards) {
            EXPECT_EQ(el(card.counter).text(), "0") << c.what;
            EXPECT_FALSE(el(card.counter).visible()) << c.what;
        }
    }
    EXPECT_EQ(fake.dialogs.messages, 0);
}

TEST_F(Cards, FreedSlotOneIsReusedWhileSlotTwoRuns) {
    startAndStop();
    click("Image4");
    fake.dialogs.answer(Answer::Yes);
    click("Image7");
    toggleClock();
    // Thirty running seconds take slot 1 to 01:30 and slot 2 to 03:30.
    wait(30);
    toggleClock();
    dblclick("amonvisita");
    EXPECT_EQ(p.castigadosvisita, 1);
    EXPECT_FALSE(slotShown(kAway1));
    EXPECT_EQ(slotClock(kAway1), "01:30");  // the texts are left as they were
    // Slot 2 still runs, so the new card asks again, and Yes is queued before it.
    fake.dialogs.answer(Answer::Yes);
    click("Image4");
    // The freed slot 1 is refilled from 02:00, and slot 2 keeps counting from where it was.
    expectSlotFilled(kAway1, kCards[2]);
    EXPECT_EQ(slotClock(kAway2), "03:30");
    EXPECT_EQ(p.castigadosvisita, 2);
    EXPECT_EQ(el("numazulesvisita").text(), "2");
    // And with slot 2 freed instead, the next card goes to slot 2.
    dblclick("amonvisita2");
    fake.dialogs.answer(Answer::Yes);
    click("Image7");
    expectSlotFilled(kAway2, kCards[3]);
    // The clock stayed stopped, so refilled slot 1 still reads 02:00.
    EXPECT_EQ(slotClock(kAway1), "02:00");
}

TEST_F(Cards, SuspensionsLastTheirRunningTicks) {
    struct Case {
        const CardNames* card;
        int ticks;
    } cases[] = {{&kCards[0], 120}, {&kCards[1], 240}, {&kCards[2], 120}, {&kCards[3], 240}};
    for (const Case& c : cases) {
        const SlotNames& slot = *c.card->slot1;
        // The sound count is taken per case because the cases share the fixture's fake.
        int clins = fake.sounds.played("clin.wav");
        startAndStop();
        click(c.card->icon);
        toggleClock();
        // Stops in between hold the suspension with the game clock.
        wait(10);
        toggleClock();
        wait(50);
        toggleClock();
        // Running ticks are 10 plus ticks - 11, which is one short of the full suspension. For
        // example, 10 + 109 = 119 of 120 leaves 00:01. The 50 stopped seconds count for nothing.
        wait(c.ticks - 11);
        EXPECT_EQ(slotClock(slot), "00:01") << c.card->icon;
        EXPECT_TRUE(slotShown(slot));
        // While the clock runs and the suspension holds, the card picture stays disabled.
        EXPECT_FALSE(el(c.card->icon).enabled());
        wait(1);
        EXPECT_FALSE(slotShown(slot)) << c.card->icon;
        EXPECT_EQ(slotClock(slot), "00:00");
        EXPECT_EQ(p.*slot.state, "noactivo");
        EXPECT_EQ(p.*slot.clockFlag, "no");
        EXPECT_EQ(p.*c.card->suspended, 0);
        EXPECT_EQ(fake.sounds.played("clin.wav"), clins + 1);
        // Expiry enables both pictures of the side even though the clock is still running, unlike
        // an early release.
        EXPECT_TRUE(el(c.card->icon).enabled());
        EXPECT_TRUE(el(c.card->pairIcon).enabled());
        EXPECT_EQ(el(c.card->counter).text(), "1");
        // Stopping and zeroing the counter keep this case's card out of the next case.
        toggleClock();
        el(c.card->counter).setText("0");
    }
}

TEST_F(Cards, SuspensionsStandStillAtThePeriodEndAndDuringBreaks) {
    el("b").setText("05");
    click("b");
    click("b");
    click("Image5");
    click("Image7");
    toggleClock();
    wait(5);
    // Four ticks count the suspensions; the one that ends the period does
    // not. The period end has loaded the break by then.
    EXPECT_EQ(el("periodo").text(), "E");
    EXPECT_FALSE(p.timer1.enabled());
    EXPECT_EQ(slotClock(kHome1), "01:56");
    EXPECT_EQ(slotClock(kAway1), "03:56");
    // The break holds them while its own clock runs.
    p.cambioperiodo = true;
    el("periodo").setText("E");
    el("a").setText("01");
    toggleClock();
    wait(20);
    // From 01:00, twenty ticks leave the break clock at 00:40 while both slots hold their values.
    EXPECT_EQ(reading("a", "b"), "00:40");
    EXPECT_EQ(slotClock(kHome1), "01:56");
    EXPECT_EQ(slotClock(kAway1), "03:56");
    EXPECT_TRUE(slotShown(kHome1));
    EXPECT_EQ(fake.sounds.played("clin.wav"), 0);
}

TEST_F(Cards, EarlyReleaseEnablesThePicturesOnlyWithTheClockStopped) {
    struct Case {
        const CardNames* card;
        const SlotNames* slot;
        const char* picture;
        bool running;
    } cases[] = {
        {&kCards[0], &kHome1, "amonlocal", false},
        {&kCards[0], &kHome1, "amonlocal", true},
        {&kCards[3], &kAway1, "amonvisita", false},
        {&kCards[3], &kAway1, "amonvisita", true},
    };
    // Each card runs three seconds, and the slot is then freed with the clock either stopped or
    // running.
    for (const Case& c : cases) {
        startAndStop();
        click(c.card->icon);
        toggleClock();
        wait(3);
        if (!c.running) toggleClock();
        bool enabledBefore = el(c.card->icon).enabled();
        dblclick(c.picture);
        EXPECT_FALSE(slotShown(*c.slot)) << c.picture;
        // The slot's clock texts keep the value they had when it was freed, so the release does
        // not reset them to 00:00.
        EXPECT_NE(slotClock(*c.slot), "00:00");
        EXPECT_EQ(p.*c.slot->state, "noactivo");
        EXPECT_EQ(p.*c.slot->clockFlag, "no");
        EXPECT_EQ(p.*c.card->suspended, 0);
        EXPECT_EQ(el(c.card->icon).enabled(), !c.running) << c.picture << (c.running ? " running" : " stopped");
        EXPECT_EQ(el(c.card->pairIcon).enabled(), !c.running);
        // The pictures already had this state before the release. A stop enables them for a side
        // that is not full, and running keeps them disabled.
        EXPECT_EQ(enabledBefore, !c.running);
        EXPECT_EQ(el(c.card->counter).text(), "1");
        // A freed slot stays freed: its clock no longer counts.
        std::string left = slotClock(*c.slot);
        // The clock is restarted so the check below shows that the freed slot no longer counts,
        // even while time runs.
        if (!c.running) toggleClock();
        wait(2);
        EXPECT_EQ(slotClock(*c.slot), left);
        toggleClock();
        el(c.card->counter).setText("0");
    }
    // Neither freeing by hand nor the later ticks ever sound the expiry bell.
    EXPECT_EQ(fake.sounds.played("clin.wav"), 0);
}

TEST_F(Cards, CountersAreLoweredToEmptyAndNeverBelow) {
    struct Case {
        const char* start;
        const char* expected;
        bool visible;
    } cases[] = {{"1", "", false}, {"3", "2", true},     {"", "", true},
                 {"0", "0", true}, {"abc", "abc", true}, {"-2", "-2", true}};
    for (const CardNames& card : kCards) {
        for (const Case& c : cases) {
            el(card.counter).setText(c.start);
            el(card.counter).setVisible(true);
            dblclick(card.counter);
            EXPECT_EQ(el(card.counter).text(), c.expected) << card.counter << " from '" << c.start << "'";
            EXPECT_EQ(el(card.counter).visible(), c.visible) << card.counter << " from '" << c.start << "'";
        }
    }
}

TEST_F(Cards, LoweringACounterLeavesTheSuspensionAndTheNextCardShowsOne) {
    startAndStop();
    click("Image6");
    // Lowering the counter touches neither the slot nor the suspended count.
    dblclick("numrojaslocal");
    EXPECT_EQ(el("numrojaslocal").text(), "");
    EXPECT_FALSE(el("numrojaslocal").visible());
    EXPECT_TRUE(slotShown(kHome1));
    EXPECT_EQ(p.castigadoslocal, 1);
    dblclick("amonlocal");
    // The counter was left empty, and the next card shows "1" from it.
    click("Image6");
    EXPECT_EQ(el("numrojaslocal").text(), "1");
    EXPECT_TRUE(el("numrojaslocal").visible());
}

TEST_F(Cards, SuspendedCountNeverGoesBelowZero) {
    startAndStop();
    click("Image5");
    dblclick("amonlocal");
    dblclick("amonlocal");  // hidden now: the click finds nothing
    EXPECT_EQ(p.castigadoslocal, 0);
    // A picture shown without a suspension behind it frees nothing.
    el("amonlocal2").setVisible(true);
    dblclick("amonlocal2");
    EXPECT_EQ(p.castigadoslocal, 0);
    EXPECT_FALSE(el("amonlocal2").visible());
}

TEST_F(Cards, EscondecastigadosFreesEverySlotAndKeepsTheRest) {
    startAndStop();
    click("Image5");
    fake.dialogs.answer(Answer::Yes);
    click("Image6");
    // The away side has no running suspension, so this card asks nothing. The queued Yes was taken
    // by the card before it.
    click("Image7");
    toggleClock();
    wait(7);
    toggleClock();
    p.cambioperiodo = true;
    // After seven running seconds the slots read 01:53, 03:53 and, for the away slot filled by its
    // second card, 03:53.
    escondecastigados(p);
    for (const SlotNames* s : {&kHome1, &kHome2, &kAway1, &kAway2}) {
        EXPECT_FALSE(slotShown(*s)) << s->picture;
        EXPECT_EQ(p.*s->state, "noactivo");
        // Unlike an expiry, which sets the flag to "no", this leaves the clock flag empty.
        EXPECT_EQ(p.*s->clockFlag, "");
    }
    EXPECT_FALSE(p.cambioperiodo);
    EXPECT_EQ(p.castigadoslocal, 0);
    EXPECT_EQ(p.castigadosvisita, 0);
    // The texts keep their last values; only the slots are hidden and released.
    EXPECT_EQ(slotClock(kHome1), "01:53");
    EXPECT_EQ(slotClock(kHome2), "03:53");
    EXPECT_EQ(slotClock(kAway1), "03:53");
    EXPECT_EQ(el("numazuleslocal").text(), "1");
    EXPECT_EQ(el("numrojasvisita").text(), "1");
    EXPECT_FALSE(el("Image5").enabled());  // a full side stays as the stop left it
    EXPECT_TRUE(el("Image7").enabled());
}

}  // namespace
}  // namespace tabrino
