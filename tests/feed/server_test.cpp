// The feed server against raw sockets: what each path serves, that nothing
// a client sends changes the match, and that broken, huge, slow and
// numerous connections are refused while the game clock keeps ticking.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>

#include "feed_fixture.h"
#include "qt/feed/feed_memory.h"
#include "settings/settings.h"

namespace tabrino::test {
namespace {

// Each request goes on its own connection, asking to close; only the three known paths are served,
// and anything outside them, however encoded, gets 404.
TEST(FeedServer, ServesTheBoardTheOverlayAndTheStateAndNothingElse) {
    LiveProgram lp;
    ASSERT_TRUE(lp.startFeed());
    // An empty type means the reply's type is not checked.
    struct Case {
        QByteArray request, status, type;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK", "text/html"},
        {"GET /overlay HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK", "text/html"},
        {"GET /estado.json HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK", "application/json"},
        {"GET /etc/passwd HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"GET /../../etc/passwd HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"GET /%2e%2e/CMakeCache.txt HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"GET /pictures/horn.svg HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
    };
    for (const Case& c : cases) {
        const Exchange ex = exchange(lp.feed->port(), c.request);
        EXPECT_EQ(statusLine(ex.reply), c.status) << c.request.constData();
        if (!c.type.isEmpty()) {
            EXPECT_TRUE(ex.reply.contains("Content-Type: " + c.type)) << c.request.constData();
        }
        // A system password file begins with "root:", so its absence from every reply shows none
        // leaked.
        EXPECT_FALSE(ex.reply.contains("root:")) << c.request.constData();
        // Asked to close, the server closes once the reply is out: a client
        // reading to the end is not held until the connection's deadline.
        EXPECT_TRUE(ex.closedByServer) << c.request.constData();
    }
}

// Names come in by double clicks answered through the fake dialog, then two home goals, one away
// goal and three home fouls with the clock running.
TEST(FeedServer, TheStateFollowsAScriptedMatch) {
    LiveProgram lp;
    ASSERT_TRUE(lp.startFeed());
    lp.fake.dialogs.reply("CLUB PATIN VOLTREGA");
    lp.click("equipolocal", true);
    lp.fake.dialogs.reply("DEPORTIVO LICEO");
    lp.click("equipovisita", true);
    // Sets "a" to 10 and clicks it to start.
    lp.startClock("10");
    lp.click("gollocal");
    lp.click("gollocal");
    lp.click("golvisita");
    for (int i = 0; i < 3; ++i) lp.click("faltalocal");
    lp.click("a");  // stopped for the cards
    // The checks below expect these two clicks to have shown a home blue and an away red, with the
    // first home penalty active, the second not, and the away penalty at 04 minutes.
    lp.click("Image5");
    lp.click("Image7");
    const Exchange ex = exchange(lp.feed->port(), "GET /estado.json HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    // Zeroed so the parse result can be checked.
    QJsonParseError err{};
    const QJsonObject s = QJsonDocument::fromJson(body(ex.reply), &err).object();
    ASSERT_EQ(err.error, QJsonParseError::NoError) << body(ex.reply).constData();
    const QJsonObject local = s["local"].toObject(), visita = s["visita"].toObject();
    EXPECT_EQ(local["nombre"].toString(), "CLUB PATIN VOLTREGA");
    EXPECT_EQ(visita["nombre"].toString(), "DEPORTIVO LICEO");
    EXPECT_EQ(local["goles"].toString(), "2");
    EXPECT_EQ(visita["goles"].toString(), "1");
    EXPECT_EQ(local["faltas"].toString(), "3");
    EXPECT_TRUE(local["azules_visible"].toBool());
    EXPECT_TRUE(visita["rojas_visible"].toBool());
    EXPECT_TRUE(local["castigos"].toArray()[0].toObject()["activo"].toBool());
    EXPECT_FALSE(local["castigos"].toArray()[1].toObject()["activo"].toBool());
    EXPECT_EQ(visita["castigos"].toArray()[0].toObject()["minutos"].toString(), "04");
    // The clock has run in real time, so period and minutes are compared with what the operator
    // window shows rather than fixed values.
    EXPECT_EQ(s["periodo"].toString(), lp.p.form1()["periodo"].text().c_str());
    EXPECT_EQ(s["reloj"].toObject()["minutos"].toString(), lp.p.form1()["a"].text().c_str());
    EXPECT_TRUE(s["minuto"].isNull());
}

// Another server holds the pages port; the refusal must name that port and say in Spanish it is in
// use, the match must keep working, and the feed must start once the port is released.
TEST(FeedServer, APortInUseIsSaidInSpanishAndTheMatchGoesOn) {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    LiveProgram lp(squatter.serverPort());
    std::string why;
    EXPECT_FALSE(lp.feed->start(why));
    EXPECT_NE(why.find(std::to_string(squatter.serverPort())), std::string::npos) << why;
    EXPECT_NE(why.find("ya está en uso"), std::string::npos) << why;
    EXPECT_FALSE(lp.feed->running());
    lp.click("gollocal");
    EXPECT_EQ(lp.p.form1()["gollocal"].text(), "1");
    squatter.close();
    EXPECT_TRUE(lp.feed->start(why)) << "once the port is free the feed starts: " << why;
}

// Check6 toggles the feed, and Label32 shows an address that includes ":port/" only while it runs.
TEST(FeedServer, TheSettingsBoxStartsAndStopsTheFeedAndShowsTheAddress) {
    LiveProgram lp;
    openSettings(lp.p);
    Window& w = lp.p.win("configuracion");
    EXPECT_TRUE(w["Check6"].enabled());
    EXPECT_FALSE(w["Check6"].checked()) << "off by default";
    EXPECT_FALSE(lp.feed->running());
    clickCentre(lp.p, w, "Check6");
    EXPECT_TRUE(lp.feed->running());
    EXPECT_TRUE(w["Label32"].visible());
    const std::string port = std::to_string(lp.feed->port());
    EXPECT_NE(w["Label32"].text().find(":" + port + "/"), std::string::npos) << w["Label32"].text();
    clickCentre(lp.p, w, "Check6");
    EXPECT_FALSE(lp.feed->running());
    EXPECT_FALSE(w["Label32"].visible());
    // With nothing listening the connection fails, exchange() returns an empty reply, and 500 ms
    // keeps the wait short.
    EXPECT_NE(exchange(lp.feed->port(), "GET / HTTP/1.1\r\n\r\n", 500).reply.left(4), "HTTP")
        << "nothing listens once off";
}

// The first visible top-level widget with that object name, or null.
QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Ticking the feed's box shows the address and its QR code on the
// operator's screen; a phone's reader gets the address back.
TEST(FeedServer, TheAddressAndItsQrCodeShowOnDemandAndReadBack) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) GTEST_SKIP() << "zbarimg is not installed (scripts/deps.sh installs zbar-tools)";
    // Test mode points QStandardPaths at test locations; switched off again at the end.
    QStandardPaths::setTestModeEnabled(true);  // the feed's switch is kept in a test folder
    LiveProgram lp;
    // Installed as the program's feed so ticking the box goes through it; the plain feed is put
    // back before the test ends.
    qt::RememberedFeed remembered(*lp.feed);
    lp.p.svc.feed = &remembered;
    openSettings(lp.p);
    Window& w = lp.p.win("configuracion");
    EXPECT_EQ(topLevel("codigoqr"), nullptr) << "no address to show while the feed is off";
    clickCentre(lp.p, w, "Check6");
    ASSERT_TRUE(remembered.running());
    QWidget* shown = topLevel("codigoqr");
    ASSERT_NE(shown, nullptr) << "ticking the box showed no address";
    // Opened again with the feed already on: nothing pops up a second time.
    lp.p.unload("configuracion");
    openSettings(lp.p);
    int windows = 0;
    // Counts by object name whether visible or not, so a hidden second window would count too.
    for (QWidget* t : QApplication::topLevelWidgets()) windows += t->objectName() == QLatin1String("codigoqr");
    EXPECT_EQ(windows, 1) << "the settings' opening fill opened the address again";

    const QString address = QString::fromStdString(remembered.addresses().front());
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("direccion"))->text(), address);
    const QPixmap code = shown->findChild<QLabel*>(QStringLiteral("codigo"))->pixmap();
    ASSERT_FALSE(code.isNull());
    // At least 250 pixels wide, the reason given in the message.
    EXPECT_GE(code.width(), 250) << "too small to be read from arm's length";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codigo.png"));
    ASSERT_TRUE(code.save(file));
    QProcess reader;
    // --raw -q prints only the decoded text, compared with the shown address after trimming.
    reader.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    ASSERT_TRUE(reader.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), address);
    shown->close();
    lp.p.svc.feed = lp.feed;
    QStandardPaths::setTestModeEnabled(false);
}

TEST(FeedServer, TheSettingsBoxClearsItselfWhenThePortIsTaken) {
    // freePortPair() saw port + 1 free a moment ago; the other server takes it now, so the pages
    // port is free and only the WebSocket port fails.
    const quint16 port = freePortPair();
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, port + 1));  // the WebSocket port
    LiveProgram lp(port);
    openSettings(lp.p);
    Window& w = lp.p.win("configuracion");
    // Preset so the error message box is answered when it appears.
    lp.fake.dialogs.answer(Answer::Ok);
    clickCentre(lp.p, w, "Check6");
    EXPECT_FALSE(w["Check6"].checked());
    EXPECT_FALSE(lp.feed->running());
    EXPECT_EQ(lp.fake.dialogs.messages, 1);
    EXPECT_NE(lp.fake.dialogs.lastText.find(std::to_string(port + 1)), std::string::npos) << lp.fake.dialogs.lastText;
    // The pages port, which could have opened, must not be left listening.
    EXPECT_NE(exchange(port, "GET / HTTP/1.1\r\n\r\n", 500).reply.left(4), "HTTP") << "no half-started feed";
}

// Everything a hostile or broken client might do, all at once, while the
// game clock runs: none of it changes the match, each connection ends, and
// every second still reaches the operator window before the next is due.
TEST(FeedServer, BrokenHugeSlowAndNumerousClientsNeitherChangeNorHoldUpTheMatch) {
    // A 1.5 s connection lifetime makes the slow and unfinished requests end within the 4 s wait
    // below.
    LiveProgram lp;
    lp.feed->setHttpLifetimeMs(1500);
    ASSERT_TRUE(lp.startFeed());
    // Records the time of every text change of "b", the game clock's seconds.
    TickLog ticks(lp.clock);
    lp.p.form1().addListener(&ticks);
    lp.startClock("10");
    const quint16 port = lp.feed->port();

    struct Attack {
        const char* what;
        QByteArray bytes;
        QByteArray allowedStatus;  // empty: the server must just close
    };
    // 200 KiB of header; the body announces 100,000,000 bytes but sends only 100 KiB.
    const QByteArray hugeHeader = "GET / HTTP/1.1\r\nHost: a\r\nX-Big: " + QByteArray(200 * 1024, 'x') + "\r\n\r\n";
    const QByteArray hugeBody =
        "POST /estado.json HTTP/1.1\r\nHost: a\r\nContent-Length: 100000000\r\n\r\n" + QByteArray(100 * 1024, 'y');
    // An empty allowed status accepts no reply or any 4xx status; otherwise the status must start
    // with the given text.
    const Attack attacks[] = {
        {"garbage request line", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not http\r\n\r\n", ""},
        {"no method", " / HTTP/1.1\r\n\r\n", ""},
        {"binary line", QByteArray("GET /\0\x01\x02 HTTP/1.1\r\n\r\n", 22), ""},
        {"huge header", hugeHeader, ""},
        {"huge body", hugeBody, ""},
        {"a write", "POST /estado.json HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}",
         "HTTP/1.1 405"},
        {"delete", "DELETE / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 405"},
        {"never finishes", "GET / HT", ""},
        {"headers never end", "GET / HTTP/1.1\r\nHost: a\r\n", ""},
        {"idle keep-alive", "GET /estado.json HTTP/1.1\r\nHost: a\r\n\r\n", "HTTP/1.1 200"},
    };
    // Each from an address of its own, as many devices would: one address
    // alone gets only a few connections.
    int nextAddress = 0;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (const Attack& a : attacks) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(loopbackAddress(nextAddress++), 0);
        s->connectToHost(QHostAddress::LocalHost, port);
        s->write(a.bytes);
        sockets.push_back(std::move(s));
    }
    // A crowd of idle connections beyond the bound.
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    // Forty more than the connection bound, each from its own address.
    for (int i = 0; i < qt::FeedServer::kMaxHttpConnections + 40; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        crowd.back()->bind(loopbackAddress(nextAddress++), 0);
        crowd.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    // A page that talks back: a command and an oversized frame.
    QWebSocket chatty;
    // Sends a goal count the server must not obey, then an 8000-character frame it must refuse.
    chatty.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port + 1)));
    spinUntil([&] { return chatty.state() == QAbstractSocket::ConnectedState; }, 2000);
    chatty.sendTextMessage(QStringLiteral("{\"gollocal\":\"99\"}"));
    chatty.sendTextMessage(QString(8000, QLatin1Char('z')));

    // Half a second for the server to accept and shed connections before counting its sockets.
    spinUntil([&] { return false; }, 500);
    // Sockets the server owns, which may exceed the bound by at most two.
    EXPECT_LE(lp.feed->findChildren<QTcpSocket*>().size(), qt::FeedServer::kMaxHttpConnections + 2)
        << "the connection bound holds";

    std::vector<QByteArray> replies(sockets.size());
    // Keeps reading every reply while waiting, up to 4 s, for all ten connections to be closed.
    const bool allClosed = spinUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < sockets.size(); ++i) {
                replies[i] += sockets[i]->readAll();
                if (sockets[i]->state() != QAbstractSocket::UnconnectedState) all = false;
            }
            return all;
        },
        4000);
    EXPECT_TRUE(allClosed) << "every bad or slow connection is closed by the server";
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        const QByteArray status = statusLine(replies[i]);
        if (attacks[i].allowedStatus.isEmpty())
            EXPECT_TRUE(status.isEmpty() || status.startsWith("HTTP/1.1 4"))
                << attacks[i].what << ": " << status.constData();
        else
            EXPECT_TRUE(status.startsWith(attacks[i].allowedStatus)) << attacks[i].what << ": " << status.constData();
    }
    EXPECT_NE(chatty.state(), QAbstractSocket::ConnectedState) << "an oversized frame closes the page";

    // Let the clock run a little more with the crowd still knocking.
    spinUntil([&] { return ticks.at.size() >= 4; }, 6000);
    // Removed before the assertion can return, since ticks is destroyed before lp and the window
    // would hold a dangling listener.
    lp.p.form1().removeListener(&ticks);
    ASSERT_GE(ticks.at.size(), 4u) << "the game clock stopped ticking";
    // Each pair of consecutive ticks under 1900 ms apart: no second came as late as the next one
    // was due.
    for (std::size_t i = 1; i < ticks.at.size(); ++i)
        EXPECT_LT(ticks.at[i] - ticks.at[i - 1], 1900) << "a second was held up past the next one";
    // Still 0 despite the page's command to set 99.
    EXPECT_EQ(lp.p.form1()["gollocal"].text(), "0");
    EXPECT_EQ(lp.p.form1()["golvisita"].text(), "0");
    EXPECT_TRUE(lp.feed->running());
    // And the server still answers a good request.
    EXPECT_EQ(statusLine(exchange(port, "GET /estado.json HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n").reply),
              "HTTP/1.1 200 OK");
}

}  // namespace
}  // namespace tabrino::test
