// The team list's CSV: what a spreadsheet or a club's saved file may hold,
// and every bad file refused whole with its line named.
#include <gtest/gtest.h>

#include "roster/player_marks.h"
#include "roster/team_list.h"

namespace tabrino::roster {
namespace {

TEST(TeamListCsv, ReadsWhatSpreadsheetsWrite) {
    // A byte-order mark, ';' between fields, CR LF, quotes holding the
    // separator and a line break, comments and blank lines.
    const Parsed r = fromCsv(
        "\xEF\xBB\xBFTipo;Número;Nombre;Portero;Capitán\r\n"
        "equipo;CLUB PATÍN VOLTREGÀ\r\n"
        "jugador;1;JORDI ADROHER;Sí;\r\n"
        "\r\n"
        "# el capitán\r\n"
        "jugador; 07 ;\"JULIÀ; \"\"MARC\"\"\";;x\r\n"
        "oficial;Delegado;\"JOAN\nRUIZ\"\r\n");
    // The number " 07 " is trimmed to 7, "Sí" marks a goalkeeper and "x" in the last column marks
    // the captain. The quoted name keeps its ';' and its doubled quotes become single ones, and
    // the official's quoted name keeps its line break. The header, the comment and the blank line
    // add no entries.
    ASSERT_TRUE(r.list) << r.error;
    EXPECT_EQ(r.list->team, "CLUB PATÍN VOLTREGÀ");
    ASSERT_EQ(r.list->players.size(), 2u);
    EXPECT_EQ(r.list->players[0], (Player{1, "JORDI ADROHER", true, false}));
    EXPECT_EQ(r.list->players[1], (Player{7, "JULIÀ; \"MARC\"", false, true}));
    ASSERT_EQ(r.list->officials.size(), 1u);
    EXPECT_EQ(r.list->officials[0], (Official{"Delegado", "JOAN\nRUIZ"}));
    // Its own text reads back as the same list.
    const Parsed again = fromCsv(toCsv(*r.list));
    // toCsv's text may differ from the input, but parsing it must give a list equal to the first
    // one.
    ASSERT_TRUE(again.list) << again.error;
    EXPECT_EQ(*again.list, *r.list);
}

TEST(TeamListCsv, RefusesABadFileWholeNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"jugador,0,ANA,,\n", "Línea 1: el número \"0\" no es un número de camiseta entre 1 y 99."},
        {"jugador,100,ANA,,\n", "Línea 1: el número \"100\" no es un número de camiseta entre 1 y 99."},
        {"jugador,siete,ANA,,\n", "Línea 1: el número \"siete\" no es un número de camiseta entre 1 y 99."},
        {"jugador,7,ANA,,\n\njugador,7,EVA,,\n", "Línea 3: el número 7 ya está en la lista (línea 1)."},
        {"jugador,7,,,\n", "Línea 1: falta el nombre del jugador 7."},
        {"jugador,7,ANA,,si\njugador,8,EVA,,si\n", "Línea 2: ya hay un capitán (línea 1)."},
        {"jugador,7,ANA,quizá,\n", "Línea 1: en la columna portero va \"si\" o nada, no \"quizá\"."},
        {"jugador,7,ANA,,,extra\n",
         "Línea 1: sobran columnas (un jugador lleva tipo, número, nombre, portero y capitán)."},
        {"entrenador,PEPE\n", "Línea 1: el tipo debe ser \"jugador\", \"oficial\" o \"equipo\", no \"entrenador\"."},
        {"oficial,Delegado,\n", "Línea 1: falta el nombre del oficial."},
        {"jugador,1,\"ANA,,\n", "Línea 1: falta cerrar unas comillas."},
        {"tipo,numero\njugador,1,A\njugador,2,B\njugador,3,C\njugador,4,D\njugador,5,E\njugador,6,F\njugador,7,G\n"
         "jugador,8,H\njugador,9,I\njugador,10,J\njugador,11,K\n",
         "Línea 12: una lista lleva como mucho 10 jugadores."},
        {"oficial,a,A\noficial,b,B\noficial,c,C\noficial,d,D\noficial,e,E\n",
         "Línea 5: una lista lleva como mucho 4 oficiales."},
    };
    for (const Case& c : cases) {
        const Parsed r = fromCsv(c.text);
        EXPECT_FALSE(r.list) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

TEST(TeamList, ProblemsOfATypedList) {
    // An empty problem string means the list is acceptable, and each copy below breaks one rule of
    // this valid list.
    TeamList ok{"", {{1, "A", true, false}, {2, "B", false, true}}, {{"Delegado", "C"}}};
    EXPECT_EQ(problem(ok), "");
    TeamList twice = ok;
    twice.players.push_back({2, "D", false, false});
    EXPECT_EQ(problem(twice), "El número 2 está dos veces.");
    TeamList captains = ok;
    captains.players[0].captain = true;
    EXPECT_EQ(problem(captains), "Hay más de un capitán.");
    TeamList nameless = ok;
    nameless.players[1].name.clear();
    EXPECT_EQ(problem(nameless), "Falta el nombre del jugador 2.");
}

TEST(TeamList, KeptUnderANameSafeOnAnyDisk) {
    // Lists are kept under "listas/" with accented letters unchanged. The leading "../" ends as
    // one '_', the characters / : " become '_', the trailing dot is dropped, and a blank name
    // gives an empty path.
    EXPECT_EQ(keptName("CLUB PATÍN VOLTREGÀ"), "listas/CLUB PATÍN VOLTREGÀ.csv");
    EXPECT_EQ(keptName("../C.P. A/B: \"X\"."), "listas/_C.P. A_B_ _X_.csv");
    EXPECT_EQ(keptName("  "), "");
}

TEST(PlayerMarks, ReadBackAsWritten) {
    const std::vector<Mark> marks = {{"gol", "local", 7, "1", "24:30"}, {"roja", "visita", 0, "2", "00:05"}};
    // Each mark is one line of space-separated fields; a player number of 0 is written as "-" and
    // read back as 0.
    EXPECT_EQ(writeMarks(marks), "gol local 7 1 24:30\nroja visita - 2 00:05\n");
    EXPECT_EQ(readMarks(writeMarks(marks)), marks);
}

}  // namespace
}  // namespace tabrino::roster
