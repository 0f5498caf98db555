// The public state as the feed sends it: texts escaped so no name can break
// the JSON, a batch of changes announced once, and the match as the public
// sees it after operator actions.
#include <gtest/gtest.h>

#include <string>

#include "assembly/assembly.h"
#include "feed/public_state.h"
#include "platform/fake/fakes.h"
#include "roster/roster.h"
#include "script/drive.h"

namespace tabrino {
namespace {

TEST(FeedJsonString, EscapesWhatWouldBreakTheDocumentAndKeepsAccents) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"DEPORTIVO LICEO", "\"DEPORTIVO LICEO\""},
        {"CLUB PATÍN VOLTREGÀ", "\"CLUB PATÍN VOLTREGÀ\""},
        {"A\"B\\C", "\"A\\\"B\\\\C\""},
        {"</script><b>", "\"\\u003c/script\\u003e\\u003cb\\u003e\""},
        {std::string("a\nb\x01") + '\x7f', "\"a\\nb\\u0001\\u007f\""},
        // Broken UTF-8: a lone continuation byte, a cut sequence, an overlong
        // form and a surrogate each become one replacement character.
        {"x\x80y", "\"x\xEF\xBF\xBDy\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF0\x9F\x8F\x92", "\"\xF0\x9F\x8F\x92\""},
    };
    for (const Case& c : cases) EXPECT_EQ(jsonString(c.in), c.out) << c.in;
}

struct Feed : ::testing::Test {
    FakeServices fake;
    Program p{fake.services(), matchBlueprint()};
    std::unique_ptr<PublicState> state;
    int announced = 0;

    void SetUp() override {
        p.setStrict(true);
        p.start();
        state = std::make_unique<PublicState>(p);
        state->setOnStale([this] { ++announced; });
    }
    void click(const char* name, bool dbl = false) { clickCentre(p, p.form1(), name, dbl); }
    bool has(const std::string& fragment) {
        const std::string j = state->json();
        return j.find(fragment) != std::string::npos;
    }
};

TEST_F(Feed, ABatchOfChangesIsAnnouncedOnceUntilTheStateIsRead) {
    const std::string before = state->json();
    const auto version = state->version();
    click("gollocal");
    click("gollocal");
    click("faltavisita");
    EXPECT_EQ(announced, 1);
    const std::string after = state->json();
    EXPECT_NE(after, before);
    EXPECT_EQ(state->version(), version + 1);
    EXPECT_EQ(state->json(), after) << "reading twice builds nothing new";
    click("golvisita");
    EXPECT_EQ(announced, 2);
}

TEST_F(Feed, ShowsTheMatchAsThePublicSeesIt) {
    fake.dialogs.reply("CLUB PATIN VOLTREGA");
    click("equipolocal", true);
    fake.dialogs.reply("DEPORTIVO LICEO");
    click("equipovisita", true);
    p.form1()["a"].setText("10");
    click("a");  // the clock runs
    click("gollocal");
    click("a");       // play stops for the cards
    click("Image5");  // blue card, home: a two-minute suspension
    click("Image7");  // red card, away: four minutes
    click("a");
    passSeconds(p, fake.clock, 3);
    EXPECT_TRUE(has(R"("nombre":"CLUB PATIN VOLTREGA","goles":"1")"));
    EXPECT_TRUE(has(R"("nombre":"DEPORTIVO LICEO","goles":"0")"));
    EXPECT_TRUE(has(R"("reloj":{"minutos":"09","segundos":"57")"));
    EXPECT_TRUE(has(R"("azules_visible":true,"azules":"1")"));
    EXPECT_TRUE(has(R"("castigos":[{"activo":true,"minutos":"01","segundos":"57")"));
    EXPECT_TRUE(has(R"("castigos":[{"activo":true,"minutos":"03","segundos":"57")"));
    EXPECT_TRUE(has(R"("minuto":null,"penales":null,"final":null)"));
}

TEST_F(Feed, TheTimeOutBoardIsPartOfTheStateOnlyWhileShown) {
    p.form1()["a"].setText("10");
    click("a");
    click("a");  // stopped: a time-out may be asked for
    fake.dialogs.answer(Answer::Yes);
    click("tiempolocal", true);
    ASSERT_TRUE(p.existing("minuto") && p.existing("minuto")->shown()) << "the time-out did not start";
    EXPECT_TRUE(has(R"("minuto":{"titulo":)"));
    passSeconds(p, fake.clock, 2);
    EXPECT_TRUE(has(R"("segundos":"58")")) << state->json();
    p.unload("minuto");
    EXPECT_TRUE(has(R"("minuto":null)"));
}

// The scorer named through the goal's entry, by keys or by the list, is in
// the state for ten seconds and then gone; an unnamed goal, a number on no
// list and the setting off behave as the operator would expect.
TEST_F(Feed, TheScorerNamedForAGoalIsSentForTenSeconds) {
    p.homeList = "tipo,numero,nombre,portero,capitan\njugador,7,MARC JULIÀ,,\n";
    p.awayList = "tipo,numero,nombre,portero,capitan\njugador,10,CARLO DI BENEDETTO,,\n";
    const auto scorer = [this] {
        const std::string j = state->json();
        const auto at = j.find(",\"goleador\":");
        return at == std::string::npos ? std::string() : j.substr(at);
    };

    // Off: no entry, no scorer.
    click("gollocal");
    EXPECT_FALSE(roster::entryKey(p, "7"));
    EXPECT_EQ(scorer(), "");

    p.registerPlayers = "si";
    click("gollocal");
    EXPECT_EQ(scorer(), "") << "nobody named yet";
    const int before = announced;
    ASSERT_TRUE(roster::entryKey(p, "7"));
    EXPECT_EQ(scorer(), "") << "a number typed is not named until Enter";
    ASSERT_TRUE(roster::entryKey(p, "return"));
    EXPECT_GT(announced, before) << "naming the scorer must push the state";
    EXPECT_EQ(scorer(), R"(,"goleador":{"equipo":"local","numero":7,"nombre":"MARC JULIÀ"}})");
    passSeconds(p, fake.clock, 9);
    EXPECT_NE(scorer(), "") << "gone before its ten seconds";
    const int shown = announced;
    passSeconds(p, fake.clock, 1);
    EXPECT_GT(announced, shown) << "its going must push the state";
    EXPECT_EQ(scorer(), "");

    // By a click on the away list; then a number on no list.
    click("golvisita");
    click("playerPickVisita1");
    EXPECT_EQ(scorer(), R"(,"goleador":{"equipo":"visita","numero":10,"nombre":"CARLO DI BENEDETTO"}})");
    click("gollocal");
    roster::entryKey(p, "2");
    roster::entryKey(p, "3");
    roster::entryKey(p, "return");
    EXPECT_EQ(scorer(), R"(,"goleador":{"equipo":"local","numero":23,"nombre":""}})");

    // A goal left unnamed shows nobody: its entry goes after ten seconds.
    passSeconds(p, fake.clock, 10);
    click("golvisita");
    passSeconds(p, fake.clock, 10);
    EXPECT_EQ(scorer(), "");

    // Named, then the goal taken back: the scorer goes with it.
    click("gollocal");
    roster::entryKey(p, "7");
    roster::entryKey(p, "return");
    ASSERT_NE(scorer(), "");
    click("Command6");  // the home "-"
    EXPECT_EQ(scorer(), "") << "the goal was taken back: " << p.form1()["gollocal"].text();
}

TEST_F(Feed, StopsListeningWhenDropped) {
    state.reset();
    click("gollocal");  // a dropped state must not be told anything
    SUCCEED();
}

}  // namespace
}  // namespace tabrino
