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

TEST(Acta, ANameWithQuotesAndABareMatch) {
    const Acta a = actaOf({"start", "answer input \"EL \\\"NUEVO\\\" CLUB\"", "dblclick Form1.equipolocal"});
    EXPECT_TRUE(a.goals.empty());
    EXPECT_EQ(schemaProblem(toJson(a)), "");
}

}  // namespace
}  // namespace tabrino::sheet
