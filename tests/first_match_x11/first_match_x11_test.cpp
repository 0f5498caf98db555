// The real program under a real window manager (openbox on Xvfb, one
// 1366 x 768 laptop screen), driven with xdotool as a volunteer drives it.
// A window manager that prevents focus stealing maps a new window below the
// focused one: every window the program opens must still come up active and
// above the operator window, after a sound notice, after the recovery
// question, or after nothing. The feed's switch and port come back at every
// start and after a recovered match; a port another program holds is said
// once and the match goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "assembly/window_catalog.h"
#include "form/window.h"
#include "pulse_session.h"
#include "record/journal.h"

using namespace tabrino;

namespace {

QString display;
QString soundServer;  // PULSE_SERVER of the test's own sound server

bool waitFor(const std::function<bool()>& condition, int limitMs = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limitMs) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& args) { return run(QStringLiteral("xdotool"), args); }

// The first visible window whose title matches, as a decimal id, or empty.
QString window(const QString& title) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
        .section(QLatin1Char('\n'), 0, 0);
}

int countWindows(const QString& title) {
    const QString out =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    return out.isEmpty() ? 0 : static_cast<int>(out.split(QLatin1Char('\n')).size());
}

// Client windows bottom to top, as the window manager stacks them.
QList<qulonglong> stacking() {
    const QString out =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<qulonglong> ids;
    for (const QString& part : out.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.push_back(part.trimmed().toULongLong(nullptr, 16));
    return ids;
}

bool inFront(const QString& id, const QString& board, QString& why) {
    const QString active = xdotool({QStringLiteral("getactivewindow")});
    const QList<qulonglong> order = stacking();
    const qsizetype mine = order.indexOf(id.toULongLong()), boards = order.indexOf(board.toULongLong());
    why = QStringLiteral("%1 active, %2 stacked at %3 with the operator window at %4")
              .arg(active, id)
              .arg(mine)
              .arg(boards);
    // A window that covers the operator window whole hides it (the
    // program gives a covered window's image back): nothing can be above.
    const bool aboveBoard = boards >= 0 ? mine > boards : !order.isEmpty() && mine >= 0;
    return active == id && aboveBoard;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a window's client area lies on the screen (xwininfo counts the
// window manager's frame right; xdotool does not).
Geometry geometryOf(const QString& id) {
    Geometry g;
    const QString out = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.contains(QStringLiteral("Absolute upper-left X"))) g.x = value.toInt();
        if (line.contains(QStringLiteral("Absolute upper-left Y"))) g.y = value.toInt();
        if (line.trimmed().startsWith(QStringLiteral("Width:"))) g.width = value.toInt();
        if (line.trimmed().startsWith(QStringLiteral("Height:"))) g.height = value.toInt();
    }
    return g;
}

// A free pair of ports for the feed (pages and live updates).
quint16 freePorts() {
    for (int tries = 0; tries < 50; ++tries) {
        QTcpServer a, b;
        if (!a.listen(QHostAddress::LocalHost, 0)) continue;
        const quint16 port = a.serverPort();
        if (port < 65534 && b.listen(QHostAddress::LocalHost, static_cast<quint16>(port + 1))) return port;
    }
    return 0;
}

bool feedAnswers(quint16 port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(2000)) return false;
    s.write("GET /estado.json HTTP/1.0\r\n\r\n");
    QByteArray reply;
    while (s.waitForReadyRead(2000)) reply += s.readAll();
    return reply.startsWith("HTTP/1.1 200");
}

class FirstMatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString runtime = dir_.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void TearDown() override {
        stop();
        if (HasFailure()) {
            dir_.setAutoRemove(false);
            std::printf("kept for a look: %s\n", qPrintable(dir_.path()));
        }
    }

    void start(bool sound, const QStringList& args = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("PULSE_SERVER"), sound ? soundServer : QStringLiteral("unix:/nonexistent"));
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(env);
        program_->setProcessChannelMode(QProcess::MergedChannels);
        program_->setStandardOutputFile(dir_.filePath(QStringLiteral("tabrino.out")), QIODevice::Append);
        program_->start(QStringLiteral(TABRINO_PROGRAM), args);
        ASSERT_TRUE(program_->waitForStarted());
    }

    // Kills the program the way a crash or a power cut ends it.
    void stop() {
        if (!program_ || program_->state() == QProcess::NotRunning) return;
        program_->kill();
        program_->waitForFinished();
        QThread::msleep(0);
        EXPECT_TRUE(waitFor([] { return window(QStringLiteral("^Tabrino de Hockey$")).isEmpty(); }));
    }

    // Answers a box with a key once it is up.
    void answer(const QString& title, const char* key) {
        QString box;
        ASSERT_TRUE(waitFor([&] { return !(box = window(title)).isEmpty(); })) << "no box " << qPrintable(title);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box, QStringLiteral("key"),
                 QString::fromLatin1(key)});
        ASSERT_TRUE(waitFor([&] { return window(title).isEmpty(); })) << qPrintable(title) << " stayed";
    }

    void waitForBoard() {
        ASSERT_TRUE(waitFor([&] { return !(board_ = window(QStringLiteral("^Tabrino de Hockey$"))).isEmpty(); }))
            << "the operator window never came up";
    }

    // Clicks an element of the operator window, scaled to the screen.
    void click(const char* element, int count = 1) {
        const Geometry g = geometryOf(board_);
        Window w(*designFor("Form1"), nullptr);
        const Rect r = w[element].absoluteGeometry();
        const int x = g.x + static_cast<int>((r.left + r.width / 2) / 15 * g.width / 1280);
        const int y = g.y + static_cast<int>((r.top + r.height / 2) / 15 * g.height / 720);
        // Apart in time from the click before, so two never make a double click.
        QThread::msleep(600);
        xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("sleep"),
                 QStringLiteral("0.05"), QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
                 QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    }

    // Clicks an element of the settings window (framed, at design size).
    void clickSettings(const char* element) {
        const QString id = window(QStringLiteral("^Configuracion de Constantes$"));
        const Geometry g = geometryOf(id);
        Window w(*designFor("configuracion"), nullptr);
        const Rect r = w[element].absoluteGeometry();
        xdotool({QStringLiteral("mousemove"), QString::number(g.x + static_cast<int>((r.left + 150) / 15)),
                 QString::number(g.y + static_cast<int>((r.top + r.height / 2) / 15)), QStringLiteral("sleep"),
                 QStringLiteral("0.05"), QStringLiteral("click"), QStringLiteral("1")});
    }

    QString output() {
        QFile f(dir_.filePath(QStringLiteral("tabrino.out")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    record::State recorded() {
        const record::Journal j =
            record::readFile(dir_.filePath(QStringLiteral("data/tabrino/partido.registro")).toStdString());
        return record::replay(j.entries);
    }

    // Minutes on the clock and the clock started once, then stopped: a match
    // on the board, with the report icon and the time-outs at hand.
    void matchUnderWay() {
        click("Command1");
        ASSERT_TRUE(waitFor([&] { return recorded()["Form1.a.text"] != "00"; })) << "no minutes on the clock";
        click("a");
        ASSERT_TRUE(waitFor([&] { return recorded()["var.estadoinicio"] == "iniciado"; }))
            << "the clock did not start: " << recorded()["var.estadoinicio"];
        click("a");
        ASSERT_TRUE(waitFor([&] { return recorded()["Form1.informe.visible"] == "yes"; })) << "the clock ran on";
    }

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> program_;
    QString board_;
};

// What the operator opens, how, what its window is called and how it goes.
struct Opening {
    const char* what;
    const char* element;
    int clicks;
    const char* title;
    const char* close;
};

const Opening kOpenings[] = {
    {"settings", "config", 2, "^Configuracion de Constantes$", "alt+F4"},
    {"question", "periodo", 2, "^Confirmacion$", "Escape"},
    {"team name", "equipolocal", 2, "^Actualizar Dato$", "Escape"},
    {"About", "Label4", 1, "^Acerca del Tabrino de Hockey$", "alt+F4"},
    {"report", "informe", 1, "^Informe del partido$", "alt+F4"},
    {"time-out", "tiempolocal", 2, "^Minuto$", "alt+F4"},
};

enum class Before { Nothing, SoundNotice, RecoveryQuestion };

class InFront : public FirstMatch, public ::testing::WithParamInterface<Before> {};

TEST_P(InFront, EveryWindowComesUpActiveAboveTheOperatorWindow) {
    const Before before = GetParam();
    if (before == Before::RecoveryQuestion) {
        start(true);
        ASSERT_NO_FATAL_FAILURE(waitForBoard());
        ASSERT_NO_FATAL_FAILURE(matchUnderWay());
        stop();
    }
    start(before != Before::SoundNotice);
    if (before == Before::SoundNotice) {
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Sonidos$"), "Return"));
        // Said once, in Spanish, in the box: the terminal gets no English
        // from the sound back end.
        const QString log = output();
        EXPECT_FALSE(log.contains(QStringLiteral("No audio device")) || log.contains(QStringLiteral("PulseAudio")))
            << qPrintable(log);
    }
    if (before == Before::RecoveryQuestion) {
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Recuperar partido$"), "Return"));
    }
    ASSERT_NO_FATAL_FAILURE(waitForBoard());
    for (const Opening& o : kOpenings) {
        // The report and the time-out ask for a match under way.
        if (before != Before::RecoveryQuestion && std::string(o.what) == "report") {
            ASSERT_NO_FATAL_FAILURE(matchUnderWay());
        }
        SCOPED_TRACE(o.what);
        // A match taken back has been played: its period is no longer changed
        // by hand, and the recovery was the question.
        if (before == Before::RecoveryQuestion && std::string(o.what) == "question") continue;
        click(o.element, o.clicks);
        QString id, why;
        ASSERT_TRUE(waitFor([&] { return !(id = window(QString::fromLatin1(o.title))).isEmpty(); }))
            << o.what << " never opened";
        EXPECT_TRUE(waitFor([&] { return inFront(id, board_, why); }, 5000))
            << o.what << " is not in front: " << qPrintable(why);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id, QStringLiteral("key"),
                 QString::fromLatin1(o.close)});
        ASSERT_TRUE(waitFor([&] { return window(QString::fromLatin1(o.title)).isEmpty(); }))
            << o.what << " did not close";
    }
}

INSTANTIATE_TEST_SUITE_P(After, InFront,
                         ::testing::Values(Before::Nothing, Before::SoundNotice, Before::RecoveryQuestion),
                         [](const ::testing::TestParamInfo<Before>& i) {
                             switch (i.param) {
                                 case Before::Nothing: return std::string("Nothing");
                                 case Before::SoundNotice: return std::string("SoundNotice");
                                 case Before::RecoveryQuestion: return std::string("RecoveryQuestion");
                             }
                             return std::string();
                         });

TEST_F(FirstMatch, FeedSwitchAndPortComeBackAtEveryStartAndAfterARecovery) {
    const quint16 port = freePorts();
    ASSERT_NE(port, 0);
    // Switched on once, from the command line, on a port of the operator's.
    start(true, {QStringLiteral("--feed"), QString::number(port)});
    ASSERT_NO_FATAL_FAILURE(waitForBoard());
    ASSERT_TRUE(waitFor([&] { return feedAnswers(port); })) << "the feed never answered";
    stop();

    // A plain start: on again, on that port.
    start(true);
    ASSERT_NO_FATAL_FAILURE(waitForBoard());
    EXPECT_TRUE(waitFor([&] { return feedAnswers(port); })) << "the feed was off after a restart";
    ASSERT_NO_FATAL_FAILURE(matchUnderWay());
    stop();

    // A recovered match: on again.
    start(true);
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Recuperar partido$"), "Return"));
    ASSERT_NO_FATAL_FAILURE(waitForBoard());
    EXPECT_TRUE(waitFor([&] { return feedAnswers(port); })) << "the feed was off after a recovery";

    // Switched off by the operator: off at the next start too.
    click("config", 2);
    QString settings, why;
    ASSERT_TRUE(waitFor([&] {
        return !(settings = window(QStringLiteral("^Configuracion de Constantes$"))).isEmpty() &&
               inFront(settings, board_, why);
    })) << qPrintable(why);
    clickSettings("Check6");
    ASSERT_TRUE(waitFor([&] { return !feedAnswers(port); })) << "the feed's box did not switch it off";
    stop();
    start(true);
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Recuperar partido$"), "Return"));
    ASSERT_NO_FATAL_FAILURE(waitForBoard());
    click("golvisita");
    ASSERT_TRUE(waitFor([&] { return recorded()["Form1.golvisita.text"] == "1"; }));
    EXPECT_FALSE(feedAnswers(port)) << "the feed came back after the operator switched it off";
}

TEST_F(FirstMatch, APortTakenIsSaidOnceAndTheMatchGoesOn) {
    const quint16 port = freePorts();
    ASSERT_NE(port, 0);
    start(true, {QStringLiteral("--feed"), QString::number(port)});
    ASSERT_NO_FATAL_FAILURE(waitForBoard());
    ASSERT_TRUE(waitFor([&] { return feedAnswers(port); }));
    stop();

    // Another program took the port in between.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::Any, port));
    start(true);
    ASSERT_NO_FATAL_FAILURE(waitForBoard());
    QString notice;
    ASSERT_TRUE(waitFor([&] { return !(notice = window(QStringLiteral("^Transmision$"))).isEmpty(); }))
        << "nothing said of the port taken";
    // The board takes clicks with the notice still up.
    click("golvisita");
    EXPECT_TRUE(waitFor([&] { return recorded()["Form1.golvisita.text"] == "1"; }))
        << "the notice blocked the operator window";
    EXPECT_EQ(countWindows(QStringLiteral("^Transmision$")), 1);
    const QString log = output();
    EXPECT_FALSE(log.contains(QStringLiteral("Address already in use"))) << qPrintable(log);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("SKIP: %s is not installed (scripts/deps.sh installs it)\n", tool);
            return 77;
        }
    int number = 80;
    while (number < 90 && QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) ++number;
    if (number == 90) {
        std::printf("SKIP: no free X display among :80 to :89\n");
        return 77;
    }
    display = QStringLiteral(":%1").arg(number);
    QProcess xvfb, openbox;
    // Both servers end with the test, however it ends, leaving no lock behind.
    auto end = [&](int code) {
        openbox.terminate();
        openbox.waitForFinished();
        xvfb.terminate();
        xvfb.waitForFinished();
        return code;
    };
    xvfb.start(QStringLiteral("Xvfb"),
               {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24"),
                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    qputenv("DISPLAY", display.toLocal8Bit());  // for xdotool and xprop
    // Up once it answers: a socket file may be left from an earlier server.
    if (!waitFor([] { return !run(QStringLiteral("xprop"), {QStringLiteral("-root")}).isEmpty(); })) {
        std::printf("SKIP: Xvfb did not start on %s\n", qPrintable(display));
        return end(77);
    }
    QTemporaryDir openboxHome;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), openboxHome.path());
    openbox.setProcessEnvironment(env);
    openbox.start(QStringLiteral("openbox"), {});
    // The window manager is up once it names itself on the root window.
    if (!waitFor([] {
            return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id"));
        })) {
        std::printf("SKIP: openbox did not start\n");
        return end(77);
    }
    tabrino::sound_test::PulseSession pulse;
    if (!pulse.start()) {
        std::printf("SKIP: no sound server here: %s\n", qPrintable(pulse.failure()));
        return end(77);
    }
    soundServer = qEnvironmentVariable("PULSE_SERVER");
    return end(RUN_ALL_TESTS());
}
