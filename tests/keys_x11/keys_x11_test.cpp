// The real program on a real X server (Xorg's dummy driver, one 1280 x 720
// screen) run twice from a machine where no keys were ever saved: once with
// the keyboard alone (xdotool key events; the names typed into the input
// boxes), once with the pointer. The same match both times: names, the
// clock's minutes, the clock started and stopped, goals for both sides,
// fouls up to a free hit, a blue and a red card, Alt+X, the horn and a
// time-out. What each run holds is read from its own match record, and the
// two boards must be the same.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <string>

#include "assembly/window_catalog.h"
#include "form/window.h"
#include "record/journal.h"
#include "xorg_dummy.h"

using namespace tabrino;

namespace {

tabrino::qt::test::XorgDummy* server = nullptr;

bool waitFor(const std::function<bool()>& condition, int limitMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limitMs) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

QString xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString window(const QString& name) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
        .section(QLatin1Char('\n'), 0, 0);
}

void focus(const QString& id) { xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}); }

// One run of the program with folders of its own.
class ProgramRun {
public:
    ProgramRun() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString run = dir_.filePath(QStringLiteral("run"));
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("DISPLAY"), server->display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.setStandardOutputFile(dir_.filePath(QStringLiteral("tabrino.out")));
        program_.start(QStringLiteral(TABRINO_PROGRAM), {});
    }
    ~ProgramRun() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }
    // The operator window, once up (the box saying there is no sound here
    // answered with Return), with the keyboard on it.
    QString board() {
        QString id;
        waitFor([&] {
            if (program_.waitForFinished(0)) return true;
            if (const QString box = window(QStringLiteral("^Sonidos$")); !box.isEmpty()) {
                xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box, QStringLiteral("key"),
                         QStringLiteral("Return")});
                return false;
            }
            id = window(QStringLiteral("^Tabrino de Hockey$"));
            return !id.isEmpty();
        });
        if (!id.isEmpty()) focus(id);
        return id;
    }
    record::State recorded() const {
        const record::Journal j =
            record::readFile(dir_.filePath(QStringLiteral("data/tabrino/partido.registro")).toStdString());
        return record::replay(j.entries);
    }
    bool reads(const char* field, const std::string& text) const { return recorded()[field] == text; }
    bool running() { return program_.state() == QProcess::Running; }
    QString output() const { return dir_.filePath(QStringLiteral("tabrino.out")); }

private:
    QTemporaryDir dir_;
    QProcess program_;
};

void keys(const QString& combos) {
    QStringList args = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    args += combos.split(QLatin1Char(' '));
    xdotool(args);
}

// An input box: the name is typed into it and Return given; then the
// keyboard goes back to the board (no window manager does it here).
bool typeIntoInputBox(const QString& board, const QString& name) {
    QString box;
    if (!waitFor([&] { return !(box = window(QStringLiteral("^Actualizar Dato$"))).isEmpty(); })) return false;
    focus(box);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), name});
    keys(QStringLiteral("Return"));
    if (!waitFor([&] { return window(QStringLiteral("^Actualizar Dato$")).isEmpty(); })) return false;
    focus(board);
    return true;
}

QPoint onScreen(const QString& windowId, const char* element) {
    const QString g = xdotool({QStringLiteral("getwindowgeometry"), windowId});
    int x = 0, y = 0;
    std::sscanf(g.section(QLatin1Char('\n'), 1, 1).toLatin1().constData(), " Position: %d,%d", &x, &y);
    Window w(*designFor("Form1"), nullptr);
    const Rect r = w[element].absoluteGeometry();
    const float top = std::max(r.top, 0.0f);
    return {x + static_cast<int>((r.left + r.width / 2) / 15),
            y + static_cast<int>((top + (r.top + r.height)) / 2 / 15)};
}

void click(const QString& board, const char* element, int count = 1) {
    const QPoint at = onScreen(board, element);
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
             QStringLiteral("0.05"), QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
             QStringLiteral("--delay"), QString::number(count == 2 ? 80 : 150), QStringLiteral("1")});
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
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) << "xdotool is needed";
    record::State byKeys, byClicks;
    {
        ProgramRun run;
        const QString b = run.board();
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
        QThread::msleep(600);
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
        ProgramRun run;
        const QString b = run.board();
        ASSERT_FALSE(b.isEmpty());
        click(b, "equipolocal", 2);
        ASSERT_TRUE(typeIntoInputBox(b, QString::fromLatin1(kHome)));
        click(b, "equipovisita", 2);
        ASSERT_TRUE(typeIntoInputBox(b, QString::fromLatin1(kAway)));
        for (const char* e :
             {"Command1", "Command1", "Command1", "Command1", "Command1", "Command2", "Command3", "Command4"})
            click(b, e);
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.a.text", "04"); }));
        click(b, "a");
        ASSERT_TRUE(waitFor([&] { return run.reads("timer.Timer1", "on"); }));
        QThread::msleep(600);
        click(b, "a");
        ASSERT_TRUE(waitFor([&] { return run.reads("timer.Timer1", "off"); }));
        for (const char* e : {"gollocal", "gollocal", "golvisita", "Command6", "gollocal"}) click(b, e);
        for (int i = 0; i < 10; ++i) click(b, "faltalocal");
        click(b, "faltavisita");
        ASSERT_TRUE(waitFor([&] { return run.reads("Form1.librelocal.visible", "yes"); }));
        click(b, "Image5");
        click(b, "Image7");
        keys(QStringLiteral("alt+x"));  // the pointer cannot reach its button
        click(b, "Image1");
        click(b, "tiempolocal", 2);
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
    ::testing::InitGoogleTest(&argc, argv);
    tabrino::qt::test::XorgDummy xorg;
    QString why;
    if (!xorg.start(60, 69, why)) {
        std::printf("SKIP: no X server with the dummy driver here: %s\n", qPrintable(why));
        return 77;
    }
    xorg.xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), QStringLiteral("1280x720")});
    if (!xorg.xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
                      QStringLiteral("1280x720")},
                     &why)) {
        std::printf("SKIP: the X server has no 1280x720 screen: %s\n", qPrintable(why));
        return 77;
    }
    qputenv("DISPLAY", xorg.display().toLocal8Bit());
    server = &xorg;
    return RUN_ALL_TESTS();
}
