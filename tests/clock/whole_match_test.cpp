// Whole matches played second by second with the start-up durations.
#include "match_fixture.h"

namespace tabrino {
namespace {

// Names the parameterised cases "yes" and "no". Any answer other than Yes is named "no".
const char* answerName(Answer a) { return a == Answer::Yes ? "yes" : "no"; }

// What every period end leaves on the operator window.
void expectPause(Desk& d) {
    // After a period end, timer1 is off and estadoinicio is "noiniciado". The start buttons,
    // series field and exit/config controls are visible again, and both clock fields are white.
    EXPECT_FALSE(d.p.timer1.enabled());
    EXPECT_EQ(d.p.estadoinicio, "noiniciado");
    for (const char* n : {"Command1", "Command2", "Command3", "Command4", "tramos", "Image3", "apagar", "config"})
        EXPECT_TRUE(d.el(n).visible()) << n;
    EXPECT_EQ(d.el("a").color(), colors::white);
    EXPECT_EQ(d.el("b").color(), colors::white);
}

// The parameter is the answer to the second-break question. Yes replays the first period's
// minutes, while No leaves 00:00 for the operator to load.
struct NormalTime : MatchFixture, ::testing::WithParamInterface<Answer> {};

// Plays a Sub 19 match through the first period, the break and the second period. Sound counts add
// up across the whole test: 11 bips here, 12 after the break and 23 after the second period.
TEST_P(NormalTime, FirstPeriodBreakSecondPeriodEnd) {
    const bool yes = GetParam() == Answer::Yes;
    pick("Sub 19");
    ASSERT_EQ(clock(), "20:00");
    playToTheEnd();

    expectPause(*this);
    EXPECT_EQ(text("periodo"), "E");
    EXPECT_EQ(clock(), "05:00");
    EXPECT_EQ(text("tramos"), "Entretiempo");
    EXPECT_TRUE(p.cambioperiodo);
    EXPECT_EQ(p.mitadjuego, "1");
    EXPECT_EQ(p.contadorfin, 1);
    EXPECT_EQ(p.minutosinicio, "20");
    EXPECT_EQ(played("bip.wav"), 11);
    EXPECT_EQ(played("final.wav"), 1);
    // The last second sounds the beep and the siren together.
    ASSERT_GE(fake.sounds.log.size(), 2u);
    EXPECT_EQ(fake.sounds.log[fake.sounds.log.size() - 2], "bip.wav");
    EXPECT_EQ(fake.sounds.log.back(), "final.wav");

    // A suspension given at the end of the first period waits out the break.
    p.castigolocal1 = "activo";
    p.castigadoslocal = 1;
    p.relojlocal1 = "si";
    el("c").setText("01");
    el("d").setText("00");
    fake.dialogs.answer(GetParam());
    playToTheEnd();
    // The 01:00 suspension is unchanged after the whole five-minute break, because the break holds
    // the suspension clocks.
    EXPECT_EQ(text("c") + ":" + text("d"), "01:00");
    EXPECT_EQ(fake.dialogs.lastText, "Jugaran los mismos minutos que el primer tiempo?");
    EXPECT_EQ(fake.dialogs.lastTitle, "Confirmar");
    EXPECT_EQ(played("bip.wav"), 12) << "a break beeps once, when it enters its last ten seconds";
    EXPECT_EQ(played("final.wav"), 2);

    expectPause(*this);
    EXPECT_EQ(text("periodo"), "2");
    EXPECT_EQ(text("tramos"), "Serie que jugara?");
    EXPECT_FALSE(p.cambioperiodo);
    EXPECT_EQ(p.mitadjuego, "2");
    // Yes clears minutosinicio and segundosinicio and restores 20:00. No keeps minutosinicio at
    // "20" and leaves 00:00, which the start button refuses to run, so the series is picked again
    // by hand.
    if (yes) {
        EXPECT_EQ(clock(), "20:00");
        EXPECT_EQ(p.minutosinicio, "");
        EXPECT_EQ(p.segundosinicio, "");
    } else {
        EXPECT_EQ(clock(), "00:00");
        EXPECT_EQ(p.minutosinicio, "20");
        click("a");
        EXPECT_FALSE(p.timer1.enabled()) << "a clock at 00:00 does not start";
        pick("Sub 19");
    }
    playToTheEnd();

    expectPause(*this);
    // The suspension that waited out the break runs out during the second period.
    EXPECT_EQ(p.castigolocal1, "noactivo") << "the suspension ran in the second period";
    // With overtime not allowed, the end of the second period returns to period "1" at 00:00 and
    // resets contadorfin. Over the whole match only the single break question was asked.
    EXPECT_EQ(text("periodo"), "1");
    EXPECT_EQ(clock(), "00:00");
    EXPECT_EQ(text("tramos"), "Serie que jugara?");
    EXPECT_EQ(p.contadorfin, 0);
    EXPECT_EQ(fake.dialogs.messages, 1);
    EXPECT_EQ(played("bip.wav"), 23);
    EXPECT_EQ(played("final.wav"), 3);
    EXPECT_EQ(played("clin.wav"), 1);
    EXPECT_EQ(played("timbre.wav"), 0);
    EXPECT_EQ(played("aviso.wav"), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, NormalTime, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto& info) { return std::string(answerName(info.param)); });

// Uses the same answer parameter as NormalTime. Goals are never set, so the match is level at
// every check.
struct Overtime : MatchFixture, ::testing::WithParamInterface<Answer> {};

TEST_P(Overtime, LevelAfterTheSecondHalfPlaysBothOvertimePeriods) {
    const bool yes = GetParam() == Answer::Yes;
    p.conalargue = "SI";
    pick("Sub 19");
    playToTheEnd();
    fake.dialogs.answer(GetParam());
    playToTheEnd();
    EXPECT_EQ(text("periodo"), "2");
    EXPECT_EQ(p.mitadjuego, "1") << "with overtime allowed the second half keeps the first pair open";
    // After No the clock was left at 00:00, so the series is picked again before the second
    // period.
    if (!yes) pick("Sub 19");
    playToTheEnd();

    // Level: the break before overtime.
    expectPause(*this);
    EXPECT_EQ(text("periodo"), "E");
    EXPECT_EQ(clock(), "03:00");
    EXPECT_EQ(text("tramos"), "Descanso para alargue");
    EXPECT_TRUE(p.cambioperiodo);
    EXPECT_EQ(p.mitadjuego, "2");
    EXPECT_EQ(p.contadorfin, 2);
    playToTheEnd();

    // First overtime period, loaded without a question.
    expectPause(*this);
    EXPECT_EQ(fake.dialogs.messages, 1);
    EXPECT_EQ(text("periodo"), "1");
    EXPECT_EQ(clock(), "05:00");
    EXPECT_EQ(text("tramos"), "Alargue");
    // Entering overtime sets conalargue to "NO". That is why the level score after the second
    // overtime period ends the match instead of offering overtime again.
    EXPECT_EQ(p.conalargue, "NO");
    EXPECT_FALSE(p.cambioperiodo);
    EXPECT_EQ(p.mitadjuego, "1");
    playToTheEnd();

    // Its end is the third break: the change of ends.
    expectPause(*this);
    EXPECT_EQ(text("periodo"), "E");
    EXPECT_EQ(clock(), "02:00");
    EXPECT_EQ(text("tramos"), "Cambio de lado");
    // contadorfin is already back at 0 at the change of ends, and cambiolado marks the break so
    // that its end loads the overtime minutes.
    EXPECT_EQ(p.contadorfin, 0);
    EXPECT_EQ(p.cambiolado, "SI");
    EXPECT_TRUE(p.cambioperiodo);
    // Yes cleared the saved start, so the overtime start was saved; No kept normal time's.
    EXPECT_EQ(p.minutosinicio, yes ? "05" : "20");
    fake.dialogs.answer(GetParam());
    playToTheEnd();

    expectPause(*this);
    EXPECT_EQ(fake.dialogs.messages, 2);
    EXPECT_EQ(text("periodo"), "2");
    EXPECT_EQ(clock(), "05:00");
    // The clock reads 05:00 after either answer. Only the series field text differs by answer.
    EXPECT_EQ(text("tramos"), yes ? "Serie que jugara?" : "Alargue");
    EXPECT_EQ(p.cambiolado, "");
    EXPECT_FALSE(p.cambioperiodo);
    EXPECT_EQ(p.mitadjuego, "2");
    playToTheEnd();

    // Still level, but overtime is played once: the match ends.
    expectPause(*this);
    EXPECT_EQ(text("periodo"), "1");
    EXPECT_EQ(clock(), "00:00");
    EXPECT_EQ(text("tramos"), "Serie que jugara?");
    EXPECT_EQ(p.contadorfin, 0);
    EXPECT_EQ(fake.dialogs.messages, 2);
    // This reads as eleven bips for each of the four playing periods plus one for each of the
    // three breaks, the same rates NormalTime shows.
    EXPECT_EQ(played("bip.wav"), 4 * 11 + 3);
    // There is one siren per end: four playing periods and three breaks.
    EXPECT_EQ(played("final.wav"), 7);
    EXPECT_EQ(played("timbre.wav"), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, Overtime, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto& info) { return std::string(answerName(info.param)); });

// Adulta Honor played from its 25:00 gets a ten-minute break. The series field keeps showing its
// name while seriejugada is cleared, and Yes reloads 25:00 for the second period.
TEST_F(MatchFixture, AdultaHonorAtTwentyFiveHasATenMinuteBreak) {
    pick("Adulta Honor");
    ASSERT_EQ(clock(), "25:00");
    playToTheEnd();
    expectPause(*this);
    EXPECT_EQ(text("periodo"), "E");
    EXPECT_EQ(clock(), "10:00");
    EXPECT_EQ(text("tramos"), "Adulta Honor");
    EXPECT_EQ(p.seriejugada, "");
    fake.dialogs.answer(Answer::Yes);
    playToTheEnd();
    EXPECT_EQ(text("periodo"), "2");
    EXPECT_EQ(clock(), "25:00");
    playToTheEnd();
    EXPECT_EQ(text("periodo"), "1");
    EXPECT_EQ(text("tramos"), "Serie que jugara?");
    EXPECT_EQ(played("bip.wav"), 23);
    EXPECT_EQ(played("final.wav"), 3);
    EXPECT_EQ(fake.dialogs.messages, 1);
}

// The ten-minute break depends on Adulta Honor being played from its loaded start. Pressing
// Command2 before starting gives the ordinary 05:00 "Entretiempo" and keeps seriejugada.
TEST(HalfTimeBreak, LengthDependsOnTheSeriesAndItsStart) {
    struct Case {
        const char* series;
        const char* correction;  // a clock button pressed before the start, or none
        const char* breakClock;
        const char* tramos;
        const char* seriejugada;
    } cases[] = {
        {"Adulta Honor", nullptr, "10:00", "Adulta Honor", ""},
        {"Adulta Honor", "Command2", "05:00", "Entretiempo", "Adulta Honor"},
        {"Adulta", nullptr, "05:00", "Entretiempo", "Adulta"},
    };
    for (const Case& c : cases) {
        Desk d;
        d.pick(c.series);
        // A null correction means the series is played exactly as it was loaded.
        if (c.correction) d.click(c.correction);
        d.playToTheEnd();
        EXPECT_EQ(d.clock(), c.breakClock) << c.series << (c.correction ? " corrected" : "");
        EXPECT_EQ(d.text("tramos"), c.tramos) << c.series;
        EXPECT_EQ(d.p.seriejugada, c.seriejugada) << c.series;
    }
}

}  // namespace
}  // namespace tabrino
