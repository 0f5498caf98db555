// Clients that keep to the letter of HTTP and WebSocket but not to its
// spirit, or not even to its letter: one host trickling hundreds of
// connections, HEAD requests, and frames a browser would mask but these
// do not.
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>

#include "feed_fixture.h"

namespace tabrino::test {
namespace {

// Hundreds of connections from another loopback address, each sending one
// byte of a request every few seconds and opened again as soon as the
// server drops it: bounded in count and in the number of reconnections.
class SlowLoris {
public:
    // Every third slot (i % 3 == 2) targets the pages port and the rest the HTTP port, so 300
    // connections make 100 and 200. connect() replaces each placeholder socket with a new one.
    SlowLoris(quint16 httpPort, quint16 pagesPort, int connections, int byteEveryMs) : byteEveryMs_(byteEveryMs) {
        for (int i = 0; i < connections; ++i) {
            slots_.push_back({std::make_unique<QTcpSocket>(), i % 3 == 2 ? pagesPort : httpPort, 0, {}});
            connect(slots_.back());
        }
        QObject::connect(&beat_, &QTimer::timeout, [this] { step(); });
        beat_.start(100);
    }
    // The beat stops first so step() cannot reconnect the sockets being aborted.
    ~SlowLoris() {
        beat_.stop();
        for (Slot& s : slots_) s.socket->abort();
    }
    int opened() const { return opened_; }

private:
    // sent counts bytes written on the current connection; last times the gap since the previous
    // byte.
    struct Slot {
        std::unique_ptr<QTcpSocket> socket;
        quint16 port;
        int sent;
        QElapsedTimer last;
    };
    // Counts every opening, the first ones included, so 300 slots leave 19700 reconnections.
    static constexpr int kMaxReconnections = 20000;
    // Written one byte at a time, starting over after the last byte, so a connection kept open
    // keeps sending requests.
    static inline const QByteArray kRequest = "GET /estado.json HTTP/1.1\r\nHost: a\r\nX-Padding: aaaaaaaaaa\r\n\r\n";

    // Past the cap the slot keeps its unconnected socket, and step() tries again each beat with no
    // effect.
    void connect(Slot& s) {
        if (opened_ >= kMaxReconnections) return;
        ++opened_;
        s.socket = std::make_unique<QTcpSocket>();
        s.socket->bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        s.socket->connectToHost(QHostAddress::LocalHost, s.port);
        s.sent = 0;
        s.last.start();
    }
    // Runs every 100 ms: a dropped or refused slot reconnects at once, a connecting one waits, and
    // a connected one sends a byte once byteEveryMs_ has passed, so at 5000 ms a byte leaves every
    // 5 to 5.1 s.
    void step() {
        for (Slot& s : slots_) {
            const auto state = s.socket->state();
            if (state == QAbstractSocket::UnconnectedState) {
                connect(s);
            } else if (state == QAbstractSocket::ConnectedState && s.last.elapsed() >= byteEveryMs_) {
                s.socket->write(kRequest.mid(s.sent % kRequest.size(), 1));
                ++s.sent;
                s.last.restart();
            }
        }
    }

    int byteEveryMs_;
    std::vector<Slot> slots_;
    QTimer beat_;
    int opened_ = 0;
};

// Connection: close lets exchange() return as soon as the server ends the reply.
QByteArray getState(quint16 port) {
    return exchange(port, "GET /estado.json HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n").reply;
}

// 300 trickling connections from one host: a new page, the overlay and the
// state still load from another, and a page already open keeps its pushes.
TEST(FeedUnderAttack, OneHostTricklingHundredsOfConnectionsLeavesEveryoneElseServed) {
    // 0 means no free pair was found.
    const quint16 port = freePortPair();
    ASSERT_NE(port, 0);
    LiveProgram lp(port);
    ASSERT_TRUE(lp.startFeed());

    QWebSocket early;
    int pushes = 0;
    QObject::connect(&early, &QWebSocket::textMessageReceived, [&] { ++pushes; });
    // The server sends the state as soon as a page connects, hence the wait for exactly one push.
    early.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port + 1)));
    ASSERT_TRUE(spinUntil([&] { return pushes == 1; }, 5000)) << "the page open before the attack got no state";

    // 300 connections, one byte every 5 s each. Over 900 openings means over 600 reconnections
    // within 10 s, which only a server dropping them produces.
    SlowLoris attack(port, static_cast<quint16>(port + 1), 300, 5000);
    // Every slot the server would give it is taken, and the rest knock again.
    ASSERT_TRUE(spinUntil([&] { return attack.opened() > 900; }, 10000))
        << "the attacker was never dropped: the test attacks nothing";

    for (int i = 0; i < 3; ++i) EXPECT_EQ(statusLine(getState(port)), "HTTP/1.1 200 OK") << "state request " << i;

    // The double click takes the dialog's reply as the home team's name, a change the open page
    // must be pushed.
    lp.fake.dialogs.reply("CLUB PATIN VOLTREGA");
    lp.click("equipolocal", true);
    EXPECT_TRUE(spinUntil([&] { return pushes >= 2; }, 5000)) << "the open page lost its pushes";
    EXPECT_EQ(early.state(), QAbstractSocket::ConnectedState);

    // The socket checks above have already run and count even when the browser part is skipped.
    if (HeadlessBrowser::executable().isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/deps.sh)";
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.start()) << browser.error().toStdString();
    for (const char* path : {"/", "/overlay"}) {
        const QString page = browser.open(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
        ASSERT_FALSE(page.isEmpty()) << path << ": " << browser.error().toStdString();
        EXPECT_TRUE(browser.waitFor(
            page, QStringLiteral("document.getElementById('nombrel')?.textContent === 'CLUB PATIN VOLTREGA'"), 15000))
            << path << " never showed the state";
    }
    // At least the early connection plus one for each of the two pages opened.
    EXPECT_GE(lp.feed->pages(), 3);
    EXPECT_EQ(early.state(), QAbstractSocket::ConnectedState);
}

// Each path is asked twice on fresh connections; the HEAD reply must match the GET one in status,
// length and type while carrying no body.
TEST(FeedServer, HeadAnswersAsGetWithoutABody) {
    const quint16 port = freePortPair();
    ASSERT_NE(port, 0);
    LiveProgram lp(port);
    ASSERT_TRUE(lp.startFeed());
    for (const char* path : {"/", "/overlay", "/estado.json"}) {
        const auto ask = [&](const char* method) {
            return exchange(port, QByteArray(method) + " " + path + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n")
                .reply;
        };
        const QByteArray get = ask("GET"), head = ask("HEAD");
        EXPECT_EQ(statusLine(head), "HTTP/1.1 200 OK") << path;
        EXPECT_TRUE(body(head).isEmpty()) << path << ": " << body(head).left(80).constData();
        // Taken from the body GET really sent, so HEAD must announce the size of a body it leaves
        // out.
        const QByteArray length = "Content-Length: " + QByteArray::number(body(get).size());
        EXPECT_TRUE(get.contains(length)) << path;
        EXPECT_TRUE(head.contains(length)) << path << ": " << head.constData();
        EXPECT_TRUE(
            head.contains("Content-Type: " + (QByteArray(path) == "/estado.json" ? QByteArray("application/json")
                                                                                 : QByteArray("text/html"))))
            << path;
    }
    // Writes are still refused.
    EXPECT_EQ(statusLine(exchange(port, "PUT / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n").reply),
              "HTTP/1.1 405 Method Not Allowed");
}

// A WebSocket client on a raw socket, to send frames a browser never would.
struct RawPage {
    QTcpSocket socket;
    QByteArray received;
    // Sends a fixed handshake and collects bytes until the end of the reply's headers; only a 101
    // status counts as open, and bytes past the headers stay in received.
    bool open(quint16 port) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000)) return false;
        socket.write(
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        return spinUntil(
                   [&] {
                       received += socket.readAll();
                       return received.contains("\r\n\r\n");
                   },
                   3000) &&
               received.startsWith("HTTP/1.1 101");
    }
    // One unfragmented text frame whose length fits the single seven-bit length field, so texts up
    // to 125 bytes; masked, the four-byte key follows the length and each payload byte is XORed
    // with key[i % 4]. For "hola" that is 6 bytes plain and 10 masked.
    static QByteArray textFrame(const QByteArray& text, bool masked) {
        QByteArray f;
        f.append(char(0x81));
        f.append(char((masked ? 0x80 : 0) | text.size()));
        const QByteArray key("\x12\x34\x56\x78", 4);
        if (masked) f.append(key);
        for (int i = 0; i < text.size(); ++i) f.append(masked ? char(text[i] ^ key[i % 4]) : text[i]);
        return f;
    }
};

TEST(FeedServer, APageSendingAnUnmaskedFrameIsClosedAndAMaskedOneIsNot) {
    const quint16 port = freePortPair();
    ASSERT_NE(port, 0);
    LiveProgram lp(port);
    ASSERT_TRUE(lp.startFeed());
    // Masked first, then unmasked, each on a fresh page.
    for (const bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked" : "unmasked");
        RawPage page;
        ASSERT_TRUE(page.open(static_cast<quint16>(port + 1))) << page.received.constData();
        // The frame is sent only once the server counts the page, so it is judged as a page's
        // frame.
        ASSERT_TRUE(spinUntil([&] { return lp.feed->pages() == 1; }, 3000));
        // Split, as a network may split it: the check follows frames across reads.
        const QByteArray frame = RawPage::textFrame("hola", masked);
        page.socket.write(frame.left(1));
        page.socket.flush();
        page.socket.write(frame.mid(1));
        page.socket.flush();
        if (masked) {
            // Still served: the next change reaches it.
            page.received.clear();
            // One home goal makes the pushed state carry goles "1".
            lp.click("gollocal");
            EXPECT_TRUE(spinUntil(
                [&] {
                    page.received += page.socket.readAll();
                    return page.received.contains("\"goles\":\"1\"");
                },
                3000));
            EXPECT_EQ(page.socket.state(), QAbstractSocket::ConnectedState);
        } else {
            EXPECT_TRUE(spinUntil([&] { return page.socket.state() == QAbstractSocket::UnconnectedState; }, 3000))
                << "an unmasked frame was taken";
            EXPECT_TRUE(page.socket.readAll().contains(QByteArray("\x88\x02\x03\xea", 4)))
                << "no close frame saying 1002";
            EXPECT_TRUE(spinUntil([&] { return lp.feed->pages() == 0; }, 3000)) << lp.feed->pages();
        }
        // Waiting for the count to fall back to 0 lets the next round's check for exactly one page
        // start clean.
        page.socket.abort();
        ASSERT_TRUE(spinUntil([&] { return lp.feed->pages() == 0; }, 3000));
    }
}

}  // namespace
}  // namespace tabrino::test
