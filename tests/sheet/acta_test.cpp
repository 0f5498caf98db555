// The match sheet of a whole scripted match (lists, goals and cards named
// by keys and by the list, a time-out, two periods): what it says,
// and its JSON held against the schema in docs/ by python3-jsonschema.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "record/journal.h"
#include "report/story.h"
#include "script/scenario.h"
#include "sheet/acta.h"

namespace tabrino::sheet {
namespace {

namespace fs = std::filesystem;

fs::path sourceRoot() {
    fs::path file = __FILE__;
    if (!file.is_absolute()) file = fs::read_symlink("/proc/self/exe").parent_path() / file;
    return file.lexically_normal().parent_path().parent_path().parent_path();
}

// The lists, a first period with two goals, cards and a time-out, the
// second with a goal nobody was named for.
const std::vector<std::string> kMatch = {
    "start",
    "click Form1.config",
    "check configuracion.Check12 on",
    "check configuracion.Check13 on",
    "click configuracion.Command1",
    "answer input \"CLUB PATÍN VOLTREGÀ\"",
    "dblclick Form1.equipolocal",
    "answer input \"DEPORTIVO LICEO DE LA CORUÑA\"",
    "dblclick Form1.equipovisita",
    "click Form1.planillaicon",
    "type planilla.homeNumber1 1",
    "type planilla.homeName1 \"JORDI ADROHER\"",
    "check planilla.homeKeeper1 on",
    "type planilla.homeNumber2 7",
    "type planilla.homeName2 \"MARC JULIÀ\"",
    "check planilla.homeCaptain2 on",
    "type planilla.homeRole1 Entrenador",
    "type planilla.homeOfficial1 \"CARLES BAUTISTA\"",
    "type planilla.awayNumber1 10",
    "type planilla.awayName1 \"CARLO DI BENEDETTO\"",
    "type planilla.competition \"OK Liga\"",
    "type planilla.matchDate 09/03/2024",
    "type planilla.place \"Pavelló d'Esports, Sant Hipòlit\"",
    "type planilla.rules \"World Skate 2025\"",
    "click planilla.sheetAccept",
    "repeat 2 click Form1.Command1",
    "click Form1.a",
    "wait 30",
    "click Form1.gollocal",
    "key 7",
    "key return",
    "wait 15",
    "click Form1.golvisita",
    "click Form1.playerPickVisita1",
    "click Form1.a",
    "click Form1.yellowCardLocal",
    "key 1",
    "key return",
    "click Form1.Image4",
    "dblclick Form1.tiempolocal",
    "close minuto",
    "click Form1.a",
    "wait 80",
    "answer yes",
    "dblclick Form1.periodo",
    "click Form1.Command1",
    "click Form1.a",
    "wait 10",
    "click Form1.gollocal",
    "wait 60",
};

Acta actaOf(const std::vector<std::string>& script) {
    script::Scenario s;
    const script::Outcome o = s.run(script);
    EXPECT_TRUE(o.passed) << "line " << o.line << ": " << o.message;
    const auto matches = report::readStory(record::read(s.storage().bytes).entries);
    const report::Match* m = report::currentMatch(matches);
    EXPECT_TRUE(m);
    return m ? makeActa(*m) : Acta{};
}

// An empty text when the document holds to the schema, else what fails.
std::string schemaProblem(const std::string& json) {
    const fs::path dir = fs::path(testing::TempDir()) / "acta_schema";
    fs::create_directories(dir);
    std::ofstream(dir / "acta.json", std::ios::binary) << json;
    const fs::path out = dir / "out.txt";
    const std::string cmd =
        "/usr/bin/python3 -c 'import json,sys,jsonschema; "
        "jsonschema.Draft202012Validator(json.load(open(sys.argv[2]))).validate(json.load(open(sys.argv[1])))' '" +
        (dir / "acta.json").string() + "' '" + (sourceRoot() / "docs" / "acta.schema.json").string() + "' > '" +
        out.string() + "' 2>&1";
    if (std::system(cmd.c_str()) == 0) return {};
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Acta, AWholeMatchAsTheRefereesSignIt) {
    const Acta a = actaOf(kMatch);
    EXPECT_EQ(a.details.competition, "OK Liga");
    EXPECT_EQ(a.date, "09/03/2024");
    EXPECT_EQ(a.home.name, "CLUB PATÍN VOLTREGÀ");
    EXPECT_EQ(a.away.list.players.size(), 1u);
    ASSERT_EQ(a.goals.size(), 3u);
    EXPECT_EQ(a.goals[0].period, "1.er tiempo");
    EXPECT_EQ(a.goals[0].played, "00:30");
    EXPECT_EQ(a.goals[0].scorer.number, 7);
    EXPECT_EQ(a.goals[0].scorer.name, "MARC JULIÀ");
    EXPECT_EQ(a.goals[1].played, "00:45");
    EXPECT_EQ(a.goals[1].scorer.name, "CARLO DI BENEDETTO");
    EXPECT_EQ(a.goals[1].homeScore, 1);
    EXPECT_EQ(a.goals[1].awayScore, 1);
    // Left unnamed: blank, never guessed.
    EXPECT_EQ(a.goals[2].scorer.number, 0);
    EXPECT_EQ(a.goals[2].period, "2.º tiempo");
    ASSERT_EQ(a.cards.size(), 2u);
    EXPECT_EQ(a.cards[0].colour, "amarilla");
    EXPECT_EQ(a.cards[0].player.name, "JORDI ADROHER");
    EXPECT_EQ(a.cards[1].colour, "azul");
    EXPECT_FALSE(a.cards[1].home);
    EXPECT_EQ(a.cards[1].player.number, 0);
    ASSERT_EQ(a.timeOuts.size(), 1u);
    EXPECT_FALSE(a.shootout);
    EXPECT_TRUE(a.ended);
    EXPECT_EQ(a.winner, "CLUB PATÍN VOLTREGÀ");
    EXPECT_EQ(a.result, "CLUB PATÍN VOLTREGÀ 2 - 1 DEPORTIVO LICEO DE LA CORUÑA");
    ASSERT_EQ(a.periods.size(), 2u);
    EXPECT_EQ(a.home.foulsByPeriod, (std::vector<int>{0, 0}));
}

TEST(Acta, JsonHoldsToTheSchema) {
    const std::string json = toJson(actaOf(kMatch));
    EXPECT_EQ(schemaProblem(json), "") << json;
    EXPECT_NE(json.find("\"jugador\":{\"numero\":7,\"oficial\":false,\"nombre\":\"MARC JULIÀ\",\"en_lista\":true}"),
              std::string::npos)
        << json;
    // The check itself finds a sheet that breaks the schema.
    std::string broken = json;
    broken.replace(broken.find("\"tiempo\":\"00:30\""), 16, "\"tiempo\":\"30 s\"");
    EXPECT_NE(schemaProblem(broken), "");
}

// A level match to its shoot-out, each shot's shooter named on the
// shoot-out board by keys or by the list, one shot corrected, one left
// blank again, one nobody named; a crash on the way, recovered with Yes;
// one shooter corrected afterwards in the lists' window.
const std::vector<std::string> kShootout = {
    "start",
    "click Form1.config",
    "check configuracion.Check12 on",
    "select configuracion.Option3",
    "click configuracion.Command1",
    "click Form1.planillaicon",
    "type planilla.homeNumber1 7",
    "type planilla.homeName1 \"MARC JULIÀ\"",
    "type planilla.homeNumber2 9",
    "type planilla.homeName2 \"PAU BARGALLÓ\"",
    "type planilla.awayNumber1 10",
    "type planilla.awayName1 \"CARLO DI BENEDETTO\"",
    "click planilla.sheetAccept",
    "answer yes",
    "dblclick Form1.periodo",
    "answer yes",
    "dblclick Form1.periodo",
    "click Form1.Command3",
    "click Form1.a",
    "wait 1",
    "click Form1.a",
    "wait 180",
    "answer yes",
    "dblclick Form1.periodo",
    "answer yes",
    "dblclick Form1.periodo",
    "click Form1.Command3",
    "click Form1.a",
    "wait 1",
    "expect Form1.leyendapenal.visible yes",
    "click Form1.leyendapenal",
    // Home 1: a goal, its shooter by keys.
    "click penales.Image3",
    "expect penales.shooterEntryLocal.text \"PENAL 1: n.º del lanzador _\"",
    "expect penales.shooterPickLocal2.text 9",
    "expect penales.shooterPickLocal3.visible no",
    "expect penales.shooterBoxVisita.visible no",
    "key 7",
    "key return",
    "expect penales.shooterEntryLocal.visible no",
    // Away 1: a miss, by the list; then corrected to a goal: the same shot.
    "click penales.Image21",
    "click penales.shooterPickVisita1",
    "click penales.Image20",
    "expect penales.shooterBoxVisita.visible no",
    // Home 2: a goal by a number on no list, then left blank: no shot, and
    // the sheet numbers the shots taken.
    "click penales.Image5",
    "key 2",
    "key 3",
    "key return",
    "click penales.Image24",
    "crash",
    "answer yes",
    "start",
    "click Form1.leyendapenal",
    // Home 2 again: a miss, nobody named (the entry goes after ten seconds).
    "click penales.Image4",
    "expect penales.shooterEntryLocal.text \"PENAL 3: n.º del lanzador _\"",
    "wait 10",
    "expect penales.shooterEntryLocal.visible no",
    // Away 2: a goal named 10, corrected in the lists' window to 11 (on no list).
    "click penales.Image18",
    "key 1",
    "key 0",
    "key return",
    "close penales",
    "click Form1.planillaicon",
    "pick planilla.markList \"5. Penal visita, lanzamiento 2: n.º 10 CARLO DI BENEDETTO\"",
    "type planilla.markNumber 11",
    "click planilla.markAssign",
    "expect var playerMarks \"penal local 7 P 1\\npenal visita 10 P 1\\npenal local 23 P 2\\npenal local - P 3\\npenal "
    "visita 11 P 2\\n\"",
};

TEST(Acta, TheShootOutWithEachShooter) {
    const Acta a = actaOf(kShootout);
    ASSERT_TRUE(a.shootout);
    ASSERT_EQ(a.shots.size(), 4u);
    struct Want {
        bool home;
        int order;
        bool scored;
        int number;
        const char* name;
    } const want[] = {{true, 1, true, 7, "MARC JULIÀ"},
                      {false, 1, true, 10, "CARLO DI BENEDETTO"},
                      {true, 2, false, 0, ""},
                      {false, 2, true, 11, ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Shot& s = a.shots[i];
        EXPECT_EQ(s.home, want[i].home) << i;
        EXPECT_EQ(s.order, want[i].order) << i;
        EXPECT_EQ(s.scored, want[i].scored) << i;
        EXPECT_EQ(s.shooter.number, want[i].number) << i;
        EXPECT_EQ(s.shooter.name, want[i].name) << i;
    }
    EXPECT_TRUE(a.shots[3].shooter.offList);
    const std::string json = toJson(a);
    EXPECT_EQ(schemaProblem(json), "") << json;
    EXPECT_NE(json.find("\"orden\":1,\"gol\":true,\"lanzador\":{\"numero\":7,\"oficial\":false,\"nombre\":\"MARC "
                        "JULIÀ\",\"en_lista\":true}"),
              std::string::npos)
        << json;
}

TEST(Acta, ANameWithQuotesAndABareMatch) {
    const Acta a = actaOf({"start", "answer input \"EL \\\"NUEVO\\\" CLUB\"", "dblclick Form1.equipolocal"});
    EXPECT_TRUE(a.goals.empty());
    EXPECT_EQ(schemaProblem(toJson(a)), "");
}

}  // namespace
}  // namespace tabrino::sheet
