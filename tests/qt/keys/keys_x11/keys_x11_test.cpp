// The real program on a real X server (Xorg's dummy driver, one 1280 x 720
// screen) run twice from a machine where no keys were ever saved: once with
// the keyboard alone (xdotool key events; the names typed into the input
// boxes), once with the pointer. The same match both times: names, the
// clock's minutes, the clock started and stopped, goals for both sides,
// fouls up to a free hit, a blue and a red card, Alt+X, the horn and a
// time-out. What each run holds is read from its own match record, and the
// two boards must be the same.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "desktop.h"

using namespace tabrino;
using namespace tabrino::test;

namespace {

void keys(const QString& combos) {
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
            combos.split(QLatin1Char(' ')));
}

void focus(const QString& id) { xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}); }

// The operator window, once up, with the keyboard on it.
QString boardOf(RealProgram& run) {
    const QString id = run.board();
    if (!id.isEmpty()) focus(id);
    return id;
}

// An input box: the name is typed into it and Return given; then the
// keyboard goes back to the board (no window manager does it here).
bool typeIntoInputBox(const QString& board, const QString& name) {
    QString box;
    if (!waitFor([&] { return !(box = visibleWindow(QStringLiteral("^Actualizar Dato$"))).isEmpty(); })) return false;
    focus(box);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), name});
    keys(QStringLiteral("Return"));
    if (!waitFor([&] { return visibleWindow(QStringLiteral("^Actualizar Dato$")).isEmpty(); })) return false;
    focus(board);
    return true;
}

void clickOn(const QString& board, const char* element, int count = 1) {
    click(pointOn(board, "Form1", element), count, count == 2 ? 80 : 150);
}

// The clock runs until its seconds have moved: a stop after it is a
// second press, never half of a double press.
bool clockMoved(RealProgram& run) {
    const std::string seconds = run.recorded("Form1.b.text");
    return waitFor([&] { return run.recorded("Form1.b.text") != seconds; });
}

// What must be the same on both boards: the operator window's fields and
// the program's variables, but the clock's seconds, which depend on how
// long the clock ran between the start and the stop.
std::map<std::string, std::string> board(const record::State& s) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : s) {
        if (k.rfind("Form1.", 0) != 0 && k.rfind("var.", 0) != 0) continue;
        if (k == "Form1.a.text" || k == "Form1.b.text" || k == "var.relojperiodo") continue;
        out[k] = v;
    }
    return out;
}

const char* const kHome = "DEPORTIVO LICEO DE LA CORUNA";
const char* const kAway = "CLUB PATIN VOLTREGA";

}  // namespace

TEST(KeysX11, AMatchByKeysAloneEndsOnTheBoardOfTheSameMatchByClicks) {
    record::State byKeys, byClicks;
    {
        RealProgram run{QStringLiteral(TABRINO_PROGRAM)};
        ASSERT_TRUE(run.start());
        const QString b = boardOf(run);
        ASSERT_FALSE(b.isEmpty()) << "the operator window never came up";
        keys(QStringLiteral("z"));
        ASSERT_TRUE(typeIntoInputBox(b, QString::fromLatin1(kHome))) << "no input box from the home name key";
        keys(QStringLiteral("m"));
        ASSERT_TRUE(typeIntoInputBox(b, QString::fromLatin1(kAway))) << "no input box from the away name key";
        keys(QStringLiteral("Up Up Up Up Up Down Right Left"));
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.a.text", "04"); })) << "the clock's buttons";
        // Started and stopped: apart by more than a double press.
        keys(QStringLiteral("space"));
        ASSERT_TRUE(waitFor([&] { return run.reads("timer.Timer1", "on"); }))
            << "the space bar did not start the clock";
        ASSERT_TRUE(clockMoved(run)) << "the clock did not run";
        keys(QStringLiteral("space"));
        ASSERT_TRUE(waitFor([&] { return run.reads("timer.Timer1", "off"); })) << "the space bar did not stop it";
        keys(QStringLiteral("q q p shift+q q"));
        keys(QStringLiteral("w w w w w w w w w w o"));
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.librelocal.visible", "yes"); })) << "no free hit";
        keys(QStringLiteral("e u alt+x b"));
        keys(QStringLiteral("t"));
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.tiempolocal.text", "1"); })) << "no time-out";
        byKeys = run.recorded();
    }
    {
        RealProgram run{QStringLiteral(TABRINO_PROGRAM)};
        ASSERT_TRUE(run.start());
        const QString b = boardOf(run);
        ASSERT_FALSE(b.isEmpty());
        clickOn(b, "equipolocal", 2);
        ASSERT_TRUE(typeIntoInputBox(b, QString::fromLatin1(kHome)));
        clickOn(b, "equipovisita", 2);
        ASSERT_TRUE(typeIntoInputBox(b, QString::fromLatin1(kAway)));
        for (const char* e :
             {"Command1", "Command1", "Command1", "Command1", "Command1", "Command2", "Command3", "Command4"})
            clickOn(b, e);
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.a.text", "04"); }));
        clickOn(b, "a");
        ASSERT_TRUE(waitFor([&] { return run.reads("timer.Timer1", "on"); }));
        ASSERT_TRUE(clockMoved(run)) << "the clock did not run";
        clickOn(b, "a");
        ASSERT_TRUE(waitFor([&] { return run.reads("timer.Timer1", "off"); }));
        for (const char* e : {"gollocal", "gollocal", "golvisita", "Command6", "gollocal"}) clickOn(b, e);
        for (int i = 0; i < 10; ++i) clickOn(b, "faltalocal");
        clickOn(b, "faltavisita");
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.librelocal.visible", "yes"); }));
        clickOn(b, "Image5");
        clickOn(b, "Image7");
        keys(QStringLiteral("alt+x"));  // the pointer cannot reach its button
        clickOn(b, "Image1");
        clickOn(b, "tiempolocal", 2);
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.tiempolocal.text", "1"); }));
        byClicks = run.recorded();
    }
    EXPECT_EQ(byKeys["Form1.equipolocal.text"], kHome);
    EXPECT_EQ(byKeys["Form1.gollocal.text"], "2");
    EXPECT_EQ(byKeys["Form1.golvisita.text"], "1");
    EXPECT_EQ(byKeys["Form1.numazuleslocal.text"], "1");
    EXPECT_EQ(byKeys["Form1.numrojasvisita.text"], "1");
    EXPECT_EQ(byKeys["Form1.a.text"], byClicks["Form1.a.text"]);
    const auto keysBoard = board(byKeys), clicksBoard = board(byClicks);
    for (const auto& [k, v] : clicksBoard) {
        auto it = keysBoard.find(k);
        EXPECT_TRUE(it != keysBoard.end() && it->second == v)
            << k << ": by clicks " << v << ", by keys " << (it == keysBoard.end() ? "(none)" : it->second);
    }
    EXPECT_EQ(keysBoard.size(), clicksBoard.size());
}

int main(int argc, char** argv) {
    // One screen, the size the operator window is designed for.
    return runOnXorgDummy(argc, argv, {QStringLiteral("1280x720")});
}
