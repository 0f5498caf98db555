// The real program under a real window manager (openbox on Xvfb, one
// 1366 x 768 laptop screen), driven with xdotool as a volunteer drives it.
// A window manager that prevents focus stealing maps a new window below the
// focused one: every window the program opens must still come up active and
// above the operator window, after a sound notice, after the recovery
// question, or after nothing. The feed's switch and port come back at every
// start and after a recovered match; a port another program holds is said
// once and the match goes on.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <memory>
#include <string>

#include "desktop.h"
#include "pulse_session.h"
#include "x_server.h"

using namespace tabrino;
using namespace tabrino::test;

namespace {

QString soundServer;  // PULSE_SERVER of the test's own sound server

QString window(const QString& title) { return visibleWindow(title); }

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
    s.write("GET /estado.json HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    while (s.waitForReadyRead(5000)) reply += s.readAll();
    return reply.startsWith("HTTP/1.1 200");
}

class FirstMatch : public ::testing::Test {
protected:
    void TearDown() override {
        stop();
        program_.keepFilesIfFailed(HasFailure());
    }

    void start(bool sound, const QStringList& args = {}) {
        ASSERT_TRUE(program_.start(args, sound ? soundServer : QString()));
    }

    // Kills the program the way a crash or a power cut ends it.
    void stop() {
        if (!program_.running()) return;
        program_.kill();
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
    void click(const char* element, int count = 1) { tabrino::test::click(pointOn(board_, "Form1", element), count); }

    // Clicks the box of a check box of the settings window.
    void clickSettings(const char* element) {
        tabrino::test::click(
            pointOn(window(QStringLiteral("^Configuracion de Constantes$")), "configuracion", element, 150));
    }

    QString output() { return program_.output(); }
    record::State recorded() { return program_.recorded(); }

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

    RealProgram program_{QStringLiteral(TABRINO_PROGRAM)};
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
    EXPECT_EQ(visibleWindows(QStringLiteral("^Transmision$")), 1);
    const QString log = output();
    EXPECT_FALSE(log.contains(QStringLiteral("Address already in use"))) << qPrintable(log);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* tool : {"xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("SKIP: %s is not installed (scripts/deps.sh installs it)\n", tool);
            return 77;
        }
    XServer x;
    QString why;
    if (!x.startXvfbWithWindowManager(QStringLiteral("1366x768"), why)) {
        std::printf("SKIP: %s\n", qPrintable(why));
        return 77;
    }
    tabrino::sound_test::PulseSession pulse;
    if (!pulse.start()) {
        std::printf("SKIP: no sound server here: %s\n", qPrintable(pulse.failure()));
        return 77;
    }
    soundServer = qEnvironmentVariable("PULSE_SERVER");
    return RUN_ALL_TESTS();
}
