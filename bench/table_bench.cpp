// tabrino-table-bench: an official's tap to the operator window repainted.
//
//   tabrino-table-bench [TAPS]     (default 200)
//
// The real shell on Qt's offscreen platform (the operator window painted
// into its backing store), the feed's server with the officials' table on a
// loopback port, and one paired device: a WebSocket client speaking the
// page's protocol, ten taps a second ("Gol local", then "Quitar gol local").
// Each figure runs from the moment the client sends the tap to the moment
// the operator window starts painting the new score. The baseline is the
// operator's own click on the score, routed and painted the same way: what
// the table adds is the difference.
//
// Left out: the browser's own time to run the tap's script, a real Wi-Fi, a
// real screen's refresh, and a compositor.
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/program.h"
#include "assembly/match.h"
#include "free_port.h"
#include "platform/fake/fakes.h"
#include "qt/feed/feed_server.h"
#include "qt/shell/shell.h"
#include "qt/table/table_shell.h"
#include "script/drive.h"

using namespace tabrino;

namespace {

class RealClock : public MonotonicClock {
public:
    RealClock() { t_.start(); }
    std::int64_t nowMs() const override { return t_.elapsed(); }

private:
    QElapsedTimer t_;
};

// The moment each paint of the operator window begins, on one clock.
class PaintLog : public QObject {
public:
    QElapsedTimer clock;
    std::int64_t lastPaintNs = -1;
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() == QEvent::Paint) lastPaintNs = clock.nsecsElapsed();
        return false;
    }
};

struct Figures {
    std::vector<double> v;
    double at(double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
    }
};

bool spin(const std::function<bool()>& done, int limitMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int taps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;

    FakeServices fake;
    RealClock realClock;
    qt::SharedQuestions questions(fake.dialogs);
    Services services{questions, fake.sounds, fake.monitors, fake.process, realClock};
    qt::FeedServer* feed = nullptr;
    Match match(services, {}, [&](Program& on) {
        auto server = std::make_unique<qt::FeedServer>(on, 0, QHostAddress::LocalHost);
        feed = server.get();
        return server;
    });
    Program& p = match.program;
    QTemporaryDir folder;
    qt::Shell shell(p, folder.path());
    match.start();
    qt::TableShell table(p, shell, *feed, &questions);
    std::string why;
    // A pair of ports the system chooses, so the bench never meets another run.
    const quint16 port = tabrino::test::freePortPair();
    feed->setPort(port);
    if (!port || !feed->start(why)) {
        std::fprintf(stderr, "no free port pair: %s\n", why.c_str());
        return 1;
    }
    table.switchOn(true);
    qt::WindowView* board = shell.view("Form1");
    PaintLog paints;
    paints.clock.start();
    board->installEventFilter(&paints);
    QTest::qWait(200);

    QWebSocket device;
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/mesa").arg(port + 1)));
    request.setRawHeader("Origin", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    int answers = 0;
    QObject::connect(&device, &QWebSocket::textMessageReceived, [&](const QString&) { ++answers; });
    device.open(request);
    if (!spin([&] { return device.state() == QAbstractSocket::ConnectedState; })) {
        std::fprintf(stderr, "the device could not connect\n");
        return 1;
    }
    const std::string code = table.server().table().newCode(table::Role::Scorer);
    device.sendTextMessage(
        QStringLiteral(R"({"t":"pair","code":"%1","name":"banco"})").arg(QString::fromStdString(code)));
    spin([&] { return answers >= 2; });

    Window& f = p.form1();
    auto waitPainted = [&](const std::string& score, std::int64_t sentNs) -> double {
        if (!spin([&] { return f["gollocal"].text() == score && paints.lastPaintNs > sentNs; })) return -1;
        return static_cast<double>(paints.lastPaintNs - sentNs) / 1e6;
    };

    Figures tap, click;
    for (int i = 1; i <= taps; ++i) {
        const bool up = i % 2 == 1;
        const std::int64_t sent = paints.clock.nsecsElapsed();
        device.sendTextMessage(QStringLiteral(R"({"t":"act","seq":%1,"action":"%2"})")
                                   .arg(i)
                                   .arg(up ? QStringLiteral("home_goal") : QStringLiteral("home_goal_undo")));
        const double ms = waitPainted(up ? "1" : "0", sent);
        if (ms < 0) {
            std::fprintf(stderr, "tap %d never reached the operator window\n", i);
            return 1;
        }
        tap.v.push_back(ms);
        QTest::qWait(100);  // ten a second: the device's limit
    }
    for (int i = 1; i <= taps; ++i) {
        const bool up = i % 2 == 1;
        const std::int64_t sent = paints.clock.nsecsElapsed();
        board->routeClick(board->boxOf(up ? "gollocal" : "Command6").center(), false);
        board->inputDone();
        const double ms = waitPainted(up ? "1" : "0", sent);
        if (ms < 0) {
            std::fprintf(stderr, "click %d never repainted\n", i);
            return 1;
        }
        click.v.push_back(ms);
        QTest::qWait(20);
    }
    std::printf("%d taps and %d clicks, operator window %dx%d\n", taps, taps, board->width(), board->height());
    std::printf("%-46s median %7.2f ms   p99 %7.2f ms   worst %7.2f ms\n", "device tap -> operator window painting",
                tap.at(0.5), tap.at(0.99), tap.at(1.0));
    std::printf("%-46s median %7.2f ms   p99 %7.2f ms   worst %7.2f ms\n", "operator click -> painting (baseline)",
                click.at(0.5), click.at(0.99), click.at(1.0));
    table.switchOn(false);
    return 0;
}
