// Who scored and who was carded, as the report tells it: the marks the
// player entry left in the record, named from the lists as the match left
// them, a correction made later counting, and a match reset starting afresh.
#include <gtest/gtest.h>

#include "record/journal.h"
#include "report/csv.h"
#include "report/story.h"
#include "script/scenario.h"

namespace tabrino::report {
namespace {

// Runs the script in a scenario and expects every line to pass. It then rebuilds the matches from
// the record the scenario stored.
std::vector<Match> playLines(const std::vector<std::string>& script) {
    script::Scenario s;
    const script::Outcome o = s.run(script);
    EXPECT_TRUE(o.passed) << "line " << o.line << ": " << o.message;
    return readStory(record::read(s.storage().bytes).entries);
}

// The home team is named through an input answer. A sheet is filled with one player per side,
// Command1 is clicked ten times, and "a" is clicked. The later tests show a first goal at "10:00"
// and, ten seconds on, "09:50".
const std::vector<std::string> kLists = {
    "start",
    "answer input \"CLUB PATÍN VOLTREGÀ\"",
    "dblclick Form1.equipolocal",
    "click Form1.config",
    "check configuracion.Check12 on",
    "close configuracion",
    "click Form1.planillaicon",
    "type planilla.homeTeam \"CLUB PATÍN VOLTREGÀ\"",
    "type planilla.homeNumber1 7",
    "type planilla.homeName1 \"MARC JULIÀ\"",
    "type planilla.awayNumber1 10",
    "type planilla.awayName1 \"CARLO DI BENEDETTO\"",
    "click planilla.sheetAccept",
    "repeat 10 click Form1.Command1",
    "click Form1.a",
};

// The pointers point into m.events, so they are valid only while m is alive and unchanged.
std::vector<const Event*> ofKind(const Match& m, Kind k) {
    std::vector<const Event*> out;
    for (const Event& e : m.events)
        if (e.kind == k) out.push_back(&e);
    return out;
}

// Goals are scored three ways: number keys, a list pick, and none at all. A number key not on the
// sheet gives a card marked offList. Command6 comes last, and three goals must still remain.
TEST(Players, GoalsAndCardsCarryTheNamedPlayer) {
    std::vector<std::string> script = kLists;
    for (const char* l : {"click Form1.gollocal", "key 7", "key return",                            // by the keys
                          "click Form1.golvisita", "click Form1.playerPickVisita1",                 // by the list
                          "click Form1.gollocal",                                                   // left unassigned
                          "wait 10", "click Form1.a", "click Form1.Image4", "key 4", "key return",  // not listed
                          "click Form1.Command6"})  // a goal taken back keeps its scorer
        script.push_back(l);
    const std::vector<Match> all = playLines(script);
    const Match* m = currentMatch(all);
    ASSERT_TRUE(m);
    const auto goals = ofKind(*m, Kind::Goal);
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[0]->number, 7);
    EXPECT_EQ(goals[0]->player, "MARC JULIÀ");
    EXPECT_EQ(goals[1]->number, 10);
    EXPECT_EQ(goals[1]->player, "CARLO DI BENEDETTO");
    EXPECT_EQ(goals[2]->number, 0);
    EXPECT_EQ(goals[2]->player, "");
    const auto blue = ofKind(*m, Kind::BlueCard);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0]->number, 4);
    EXPECT_TRUE(blue[0]->offList);
    EXPECT_EQ(m->homeList.team, "CLUB PATÍN VOLTREGÀ");
    // The CSV's last two columns.
    const std::string csv = toCsv(*m);
    // The last two CSV columns are the player's number and name.
    EXPECT_NE(csv.find(",Gol,,,1,0,7,MARC JULIÀ\n"), std::string::npos) << csv;
    // A number not on the list shows this text in place of a name.
    EXPECT_NE(csv.find(",Tarjeta azul,\"castigo de 2 min, jugador 1\",,2,1,4,(no está en la lista)\n"),
              std::string::npos)
        << csv;
}

// The first goal has no scorer and the second goes to 7. Both are corrected through the sheet
// after a crash and recovery. An empty number clears the scorer, which reads as number 0.
TEST(Players, NamedLaterAndAfterARecovery) {
    std::vector<std::string> script = kLists;
    for (const char* l :
         {"click Form1.gollocal", "wait 10", "click Form1.gollocal", "key 7", "key return", "crash", "answer yes",
          "start", "click Form1.planillaicon", "pick planilla.markList \"1. Gol local, periodo 1, 10:00: sin jugador\"",
          "type planilla.markNumber 7", "click planilla.markAssign",
          // The second goal's scorer corrected to nobody.
          "pick planilla.markList \"2. Gol local, periodo 1, 09:50: n.º 7 MARC JULIÀ\"",
          "type planilla.markNumber \"\"", "click planilla.markAssign"})
        script.push_back(l);
    const std::vector<Match> all = playLines(script);
    const Match* m = currentMatch(all);
    ASSERT_TRUE(m);
    const auto goals = ofKind(*m, Kind::Goal);
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0]->number, 7);
    EXPECT_EQ(goals[1]->number, 0);
}

// Answering yes after Image2 splits the record into two matches. The first match keeps its named
// scorer. The second starts with no scorer but keeps the one-player home list.
TEST(Players, AResetClosesTheMatchWithItsPlayers) {
    std::vector<std::string> script = kLists;
    for (const char* l :
         {"click Form1.gollocal", "key 7", "key return", "click Form1.a", "click Form1.Image2", "answer yes",
          "click Form1.Image3", "click Form1.Command3", "click Form1.a", "click Form1.gollocal"})
        script.push_back(l);
    const std::vector<Match> all = playLines(script);
    ASSERT_EQ(all.size(), 2u);
    const auto first = ofKind(all[0], Kind::Goal), second = ofKind(all[1], Kind::Goal);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->player, "MARC JULIÀ");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->number, 0);
    // Names kept, lists kept for the next match.
    EXPECT_EQ(all[1].homeList.players.size(), 1u);
}

}  // namespace
}  // namespace tabrino::report
