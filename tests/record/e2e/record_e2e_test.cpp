// The real program on an X server with two 1280 x 720 screens (Xorg's dummy
// driver): a match with the clock running, goals, a suspension and the
// mirror on is killed with SIGKILL; the next start asks through its real
// dialog, Return answers "Sí", and the board comes back. What the program
// holds is read from its own record; where its windows are, from the X
// server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "desktop.h"

using namespace tabrino;
using namespace tabrino::test;

namespace {

class RealProgramTest : public ::testing::Test {
protected:
    void TearDown() override { program_.keepFilesIfFailed(HasFailure()); }

    void startProgram() {
        ASSERT_TRUE(program_.start());
        ASSERT_TRUE(waitFor([&] {
            if (const QString box = visibleWindow(QStringLiteral("^Sonidos$")); !box.isEmpty())
                keysTo(box, QStringLiteral("Return"));
            return !visibleWindow(QStringLiteral("Tabrino de Hockey$")).isEmpty() ||
                   !visibleWindow(QStringLiteral("Recuperar partido")).isEmpty();
        })) << "the program's first window";
    }

    void click(const char* title, const char* design, const char* element) {
        QString id;
        ASSERT_TRUE(waitFor([&] { return !(id = visibleWindow(QString::fromLatin1(title))).isEmpty(); })) << title;
        tabrino::test::click(pointOn(id, design, element));
    }
    void clickBoard(const char* element) { click("Tabrino de Hockey$", "Form1", element); }

    record::State recorded() {
        const record::Journal j = program_.journal();
        EXPECT_EQ(j.fault, record::Fault::None);
        return record::replay(j.entries);
    }
    bool reads(const char* key, const std::string& text) { return recorded()[key] == text; }

    int originX(const char* title) { return geometryOf(visibleWindow(QString::fromLatin1(title))).x; }

    RealProgram program_{QStringLiteral(TABRINO_PROGRAM)};
};

}  // namespace

TEST_F(RealProgramTest, KilledMidMatchComesBackThroughItsDialog) {
    startProgram();
    // The mirror on, from the settings window.
    clickBoard("config");
    click("Configuracion de Constantes", "configuracion", "Check3");
    click("Configuracion de Constantes", "configuracion", "Command1");
    ASSERT_TRUE(waitFor([&] { return !visibleWindow(QStringLiteral("Tabrino de Hockey - Pantalla")).isEmpty(); }))
        << "the mirror";
    // Three minutes, the clock on, two goals to one, a blue card; each
    // click's effect is in the record before the next.
    for (const char* minutes : {"01", "02", "03"}) {
        clickBoard("Command1");
        ASSERT_TRUE(waitFor([&] { return reads("Form1.a.text", minutes); })) << minutes;
    }
    clickBoard("a");
    ASSERT_TRUE(waitFor([&] { return reads("timer.Timer1", "on"); }));
    for (const char* goals : {"1", "2"}) {
        clickBoard("gollocal");
        ASSERT_TRUE(waitFor([&] { return reads("Form1.gollocal.text", goals); })) << goals;
    }
    clickBoard("golvisita");
    ASSERT_TRUE(waitFor([&] { return reads("Form1.golvisita.text", "1"); }));
    clickBoard("a");
    ASSERT_TRUE(waitFor([&] { return reads("timer.Timer1", "off"); }));
    clickBoard("Image5");
    ASSERT_TRUE(waitFor([&] { return reads("var.castigadoslocal", "1"); }));
    clickBoard("a");
    // The suspension is running down when the program dies.
    const std::string suspensionStart = recorded()["Form1.d.text"];
    ASSERT_TRUE(waitFor([&] {
        const record::State s = recorded();
        return s.at("timer.Timer1") == "on" && s.at("Form1.d.text") != suspensionStart;
    })) << "the clock and the suspension did not run";

    record::State before = recorded();
    ASSERT_EQ(before["Form1.gollocal.text"], "2");
    ASSERT_EQ(before["clontabrino.state"], "shown");
    program_.kill();
    before = recorded();  // what the record held at the kill
    const int suspensionAtKill = std::stoi(before["Form1.c.text"]) * 60 + std::stoi(before["Form1.d.text"]);

    startProgram();
    QString question;
    ASSERT_TRUE(waitFor([&] { return !(question = visibleWindow(QStringLiteral("Recuperar partido"))).isEmpty(); }))
        << "the offer";
    keysTo(question, QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return visibleWindow(QStringLiteral("Recuperar partido")).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return !visibleWindow(QStringLiteral("Tabrino de Hockey - Pantalla")).isEmpty(); }))
        << "the mirror back";

    // The recovery writes the record anew, the board as it was killed first and
    // the stopped clock after it: wait for the whole of it, not a state between.
    record::State after;
    ASSERT_TRUE(waitFor([&] {
        after = recorded();
        return after["partido"] == "en curso" && after["clontabrino.state"] == "shown" &&
               after["timer.Timer1"] == "off";
    })) << "the recovered clock is "
        << after["timer.Timer1"];
    for (const char* key :
         {"Form1.gollocal.text", "Form1.golvisita.text", "Form1.periodo.text", "Form1.a.text", "Form1.b.text",
          "Form1.numazuleslocal.text", "Form1.amonlocal.visible", "clontabrino.gollocal.text", "clontabrino.c.text",
          "var.estadoinicio", "var.castigolocal1", "var.clonactivo"})
        EXPECT_EQ(after[key], before[key]) << key;
    EXPECT_EQ(after["timer.Timer1"], "off");
    const int suspension = std::stoi(after["Form1.c.text"]) * 60 + std::stoi(after["Form1.d.text"]);
    EXPECT_LE(std::abs(suspension - suspensionAtKill), 1);
    // The mirror on its own screen, the board on the operator's.
    EXPECT_EQ(originX("Tabrino de Hockey - Pantalla"), 1280);
    EXPECT_EQ(originX("Tabrino de Hockey$"), 0);
    // The record is stamped with the real date.
    const record::Journal j = program_.journal();
    ASSERT_FALSE(j.entries.empty());
    EXPECT_GT(j.entries.back().wallMs, 1700000000000);
    // One click runs the clock on.
    clickBoard("a");
    EXPECT_TRUE(waitFor([&] { return reads("timer.Timer1", "on"); }));
}

int main(int argc, char** argv) {
    // The operator's screen and the public's, side by side.
    return runOnXorgDummy(argc, argv, {QStringLiteral("1280x720"), QStringLiteral("1280x720")});
}
