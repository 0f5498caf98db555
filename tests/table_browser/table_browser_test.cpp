// The officials' devices as they meet the program: a real headless Chromium
// on the page /mesa, the real shell with the operator window and the public
// mirror, the feed's server on loopback ports the system chose.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>
#include <memory>

#include "feed_fixture.h"
#include "gui_support.h"
#include "qt/table/table_shell.h"

namespace tabrino::qt::test {
namespace {

using tabrino::test::freePortPair;
using tabrino::test::HeadlessBrowser;
using tabrino::test::RealClock;

// The whole program under test, built in declaration order: `fake` before `questions` before
// `services`, `port` before `match`, and `feed` before `match`, so `feed`'s own initialiser cannot
// clear the pointer if the match calls its server factory while it is being built. Tearing down
// runs the other way round, after the destructor body.
struct TableProgram {
    PictureFolder folder;
    FakeServices fake;
    RealClock clock;
    // The shared question is built on the fake dialogs. Any question the program asks through it
    // goes there rather than to the plain dialog counted by `fake.dialogs.messages`.
    SharedQuestions questions{fake.dialogs};
    Services services{questions, fake.sounds, fake.monitors, fake.process, clock};
    // The page is served on `port`, and the tests below open web sockets on `port + 1`, so both
    // ports of the pair are the feed's.
    quint16 port = freePortPair();
    // Not an owner: the factory hands the server itself to the match and only keeps this view of
    // it. It stays null until the factory runs, and the constructor body relies on it being set by
    // then.
    FeedServer* feed = nullptr;
    Match match;
    // Bound after `match` is built, so the alias is valid everywhere below.
    Program& p = match.program;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<TableShell> table;

    TableProgram()
        : match(services, {nullptr, /*strict=*/true}, [this](Program& on) {
              // Every loopback address: each device its own host, so its own storage.
              auto server = std::make_unique<FeedServer>(on, port, QHostAddress::AnyIPv4);
              // The address is taken before ownership leaves with the returned pointer.
              feed = server.get();
              return server;
          }) {
        // The shell must exist before the table shell, which keeps a reference to it and to the
        // feed.
        shell = startShown(fake, match, folder.path());
        table = std::make_unique<TableShell>(p, *shell, *feed, &questions);
        std::string why;
        // `why` is filled only when starting fails, and the expectation prints it.
        EXPECT_TRUE(feed->start(why)) << why;
        // Switching on is what makes `/mesa` answer. The last test shows a 404 while it is off and
        // a 200 once it is on.
        table->switchOn(true);
    }
    // Both are released here, before the match and the feed server they use are destroyed.
    ~TableProgram() {
        table.reset();
        shell.reset();
    }
    // The operator's main form; the board's fields are read and set on it by name.
    Window& f() { return p.form1(); }
    // The page as the n-th device opens it (each from a loopback address of its own).
    QString url(int device) const { return QStringLiteral("http://127.0.0.%1:%2/mesa").arg(device + 1).arg(port); }
    // The operator's settings: the public mirror and the possession count on.
    void mirrorAndPossessionOn() {
        // A click at the centre of the "config" box opens the settings window that
        // `win("configuracion")` then finds.
        shell->view("Form1")->routeClick(shell->view("Form1")->boxOf("config").center(), false);
        // Lets the event loop open the window before it is looked up.
        settle();
        Window& settings = p.win("configuracion");
        settings["Check3"].setChecked(true);
        settings["Option12"].setChecked(true);
        settle();
        // This assertion only returns from this helper; the test that called it goes on.
        ASSERT_EQ(p.clonactivo, "SI");
    }
    // A code for `role`, as the operator reads it off the pairing window.
    QString codeFor(const char* roleOption) {
        // Each call opens the pairing window, chooses the role and asks for a new code. The code
        // is read back from the window's "code" field, and `pair` expects six characters.
        table->openPairing();
        Window& w = p.win("mesa");
        clickCentre(p, w, roleOption);
        clickCentre(p, w, "newCode");
        return QString::fromStdString(w["code"].text());
    }
};

// A page open in the shared headless browser. Each helper evaluates a small script on that page
// alone.
struct Device {
    HeadlessBrowser& browser;
    QString page;
    // False means no element carries that `data-action`. After a revoke the buttons are gone, so a
    // tap returns false and nothing is sent.
    bool tap(const char* action) {
        return browser
            .eval(page, QStringLiteral("(() => { const b = document.querySelector('[data-action=%1]');"
                                       " if (!b) return false; b.click(); return true; })()")
                            .arg(QLatin1String(action)))
            .toBool();
    }
    QString text(const char* id) {
        return browser.eval(page, QStringLiteral("document.getElementById('%1').textContent").arg(QLatin1String(id)))
            .toString();
    }
    // Polls the page until the element's text equals `value` exactly, for up to `limitMs`. It
    // returns whether that happened in time.
    bool waitText(const char* id, const QString& value, int limitMs = 5000) {
        return browser.waitFor(
            page, QStringLiteral("document.getElementById('%1').textContent === '%2'").arg(QLatin1String(id), value),
            limitMs);
    }
};

// `run` is built before the browser and before `SetUp`, so a test that is skipped has still
// started the whole program.
class TableInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests need a Chromium executable, and an offscreen desktop with at least the two
        // screens that `main` asks for.
        if (HeadlessBrowser::executable().isEmpty()) GTEST_SKIP() << "chromium is not installed";
        if (QGuiApplication::screens().size() < 2) GTEST_SKIP() << "needs an extra screen";
        // A port of 0 means no free pair was found.
        ASSERT_NE(run.port, 0);
        ASSERT_TRUE(browser.start()) << browser.error().toStdString();
    }
    // A device paired on a new page of the given size.
    Device pair(const char* roleOption, const char* name, int width = 360, int height = 640) {
        // The code comes from the operator window, the same way a person would read it off.
        const QString code = run.codeFor(roleOption);
        EXPECT_EQ(code.size(), 6);
        Device d{browser, browser.open(run.url(++devices), width, height)};
        EXPECT_FALSE(d.page.isEmpty());
        // The pairing form may take up to 15 s to appear on a cold browser.
        EXPECT_TRUE(browser.waitFor(d.page, QStringLiteral("!document.getElementById('pair').hidden"), 15000));
        // Code and name are written straight into the form's fields, then the pair button is
        // clicked. The trailing `true` gives the script a plain result.
        browser.eval(d.page, QStringLiteral("document.getElementById('code').value = '%1';"
                                            "document.getElementById('name').value = '%2';"
                                            "document.getElementById('pairbutton').click(); true")
                                 .arg(code, QString::fromUtf8(name)));
        // Pairing counts as done once the page lists at least one action button for its role.
        EXPECT_TRUE(browser.waitFor(d.page, QStringLiteral("document.querySelectorAll('#actions button').length > 0")))
            << "not paired";
        return d;
    }
    // Screenshots are taken only when `TABRINO_SHOTS` names a directory; the file is written there
    // under `name`.
    void shoot(Device& d, const QString& name) {
        const QByteArray dir = qgetenv("TABRINO_SHOTS");
        if (!dir.isEmpty()) browser.screenshot(d.page, QString::fromLocal8Bit(dir) + QStringLiteral("/") + name);
    }

    TableProgram run;
    HeadlessBrowser browser;
    // Counts pages opened so far, so that no two devices share a host.
    int devices = 0;
};

TEST_F(TableInBrowser, APhonePairedWithTheOperatorsCodeRunsTheGoalTheClockAndThePossessionRestart) {
    // The mirror has to be on before `win("clontabrino")` below can be checked against the board.
    run.mirrorAndPossessionOn();
    // Ten minutes on the clock; `b` holds the seconds.
    run.f()["a"].setText("10");
    Device phone = pair("roleFull", "Teléfono de Ana");
    // The page labels itself as name and role, joined by a middle dot.
    EXPECT_TRUE(phone.waitText("device", QStringLiteral("Teléfono de Ana · Mesa completa")));
    Window& mirror = run.p.win("clontabrino");

    ASSERT_TRUE(phone.tap("home_goal"));
    // A goal counts only when both the operator form and the public mirror show it.
    EXPECT_TRUE(waitUntil([&] { return run.f()["gollocal"].text() == "1" && mirror["gollocal"].text() == "1"; }));
    EXPECT_TRUE(phone.waitText("gl", "1")) << "the page shows the board as it now is";
    EXPECT_TRUE(phone.waitText("status", "Gol local"));

    ASSERT_TRUE(phone.tap("clock"));
    EXPECT_TRUE(waitUntil([&] { return run.p.timer1.enabled(); }));
    // Two seconds of running clock: the mirror's seconds go from 00 to 58, and the possession
    // count drops to 43. The restart below sets it back to 45.
    EXPECT_TRUE(waitUntil([&] { return mirror["b"].text() == "58" && run.f()["posesion"].text() == "43"; }, 4000))
        << "the clock runs on the public screen";
    ASSERT_TRUE(phone.tap("possession_restart"));
    EXPECT_TRUE(waitUntil([&] { return run.f()["posesion"].text() == "45" && mirror["posesion"].text() == "45"; }));
    shoot(phone, QStringLiteral("mesa-completa-360x640.png"));
    ASSERT_TRUE(phone.tap("clock"));
    EXPECT_TRUE(waitUntil([&] { return !run.p.timer1.enabled(); }));
    EXPECT_TRUE(phone.waitText("status", "Reloj parado"));

    // The operator's list: the device, its role and what it did last.
    Window& mesa = run.p.win("mesa");
    // With screenshots on, a new code is made so the grab shows one. Making a code does not touch
    // the device list checked next.
    if (const QByteArray dir = qgetenv("TABRINO_SHOTS"); !dir.isEmpty()) {
        clickCentre(run.p, mesa, "rolePossession");
        clickCentre(run.p, mesa, "newCode");
        settle();
        run.shell->view("mesa")->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/ventana-mesa.png"));
    }
    EXPECT_EQ(mesa["deviceName1"].text(), "Teléfono de Ana");
    EXPECT_EQ(mesa["deviceRole1"].text(), "Mesa completa");
    EXPECT_EQ(mesa["deviceLast1"].text(), "Reloj parado");
    // With a single device, the second row's revoke button stays hidden.
    EXPECT_FALSE(mesa["revoke2"].visible()) << "one device, one row";

    // Revoked from the operator window: at once, and the page asks for a code.
    clickCentre(run.p, mesa, "revoke1");
    // A revoked page falls back to the pairing form.
    EXPECT_TRUE(browser.waitFor(phone.page, QStringLiteral("!document.getElementById('pair').hidden")));
    // The action buttons are gone, so there is nothing to tap.
    EXPECT_FALSE(phone.tap("home_goal"));
    EXPECT_EQ(run.f()["gollocal"].text(), "1");
}

TEST_F(TableInBrowser, EachRoleSeesOnlyItsActionsAndAWrongRoleIsRefused) {
    // Each device comes from its own host, so each holds its own pairing.
    Device clock = pair("roleTimekeeper", "Reloj");
    shoot(clock, QStringLiteral("cronometrador-360x640.png"));
    Device scorer = pair("roleScorer", "Planilla");
    shoot(scorer, QStringLiteral("anotador-360x640.png"));
    Device possession = pair("rolePossession", "Posesión");
    shoot(possession, QStringLiteral("posesion-360x640.png"));
    Device tablet = pair("roleScorer", "Tableta", 1280, 800);
    shoot(tablet, QStringLiteral("anotador-1280x800.png"));
    // These pairings exist only for the screenshots; nothing below looks at them.
    if (!qgetenv("TABRINO_SHOTS").isEmpty())
        for (const auto& [option, file] : {std::pair{"roleTimekeeper", "cronometrador-1280x800.png"},
                                           std::pair{"rolePossession", "posesion-1280x800.png"},
                                           std::pair{"roleFull", "mesa-completa-1280x800.png"}}) {
            Device side = pair(option, "Tableta", 1280, 800);
            shoot(side, QString::fromLatin1(file));
        }
    // The page's action names, in button order, joined by spaces.
    auto actions = [&](Device& d) {
        return browser
            .eval(d.page, QStringLiteral(
                              "[...document.querySelectorAll('#actions button')].map(b => b.dataset.action).join(' ')"))
            .toString();
    };
    // The possession role has exactly one action.
    EXPECT_EQ(actions(possession), QStringLiteral("possession_restart"));
    EXPECT_TRUE(actions(clock).contains(QStringLiteral("clock_second_up")));
    EXPECT_FALSE(actions(clock).contains(QStringLiteral("home_goal")));
    // A substring check, so this also rules out every action whose name contains "clock", such as
    // `clock_second_up`.
    EXPECT_FALSE(actions(scorer).contains(QStringLiteral("clock")));
    // Every target is at least 48 px both ways, on the phone and the tablet.
    for (Device* d : {&clock, &scorer, &possession, &tablet})
        EXPECT_TRUE(browser
                        .eval(d->page, QStringLiteral("[...document.querySelectorAll('#actions button')].every(b => {"
                                                      " const r = b.getBoundingClientRect();"
                                                      " return r.width >= 48 && r.height >= 48; })"))
                        .toBool());
    // A message the page would never send, forged in it: refused, nothing runs.
    browser.eval(possession.page, QStringLiteral("send({t: 'act', seq: 99, action: 'home_goal'}); true"));
    // The refusal names both the action and the role that may not use it.
    EXPECT_TRUE(possession.waitText("status", QStringLiteral("Gol local: no corresponde al rol Posesión")));
    // The refused goal left the board at zero.
    EXPECT_EQ(run.f()["gollocal"].text(), "0");
}

TEST_F(TableInBrowser, TapsDuringALostConnectionAreSentAgainAndCountedOnce) {
    Device phone = pair("roleScorer", "Teléfono");
    // Five taps a second for four seconds; the server goes away in the middle.
    browser.eval(phone.page, QStringLiteral("window.taps = 0; window.tapper = setInterval(() => {"
                                            " if (window.taps < 20) { window.taps++;"
                                            " document.querySelector('[data-action=home_goal]').click(); } }, 200);"
                                            " true"));
    // At 200 ms a tap, five goals is about one second of tapping.
    ASSERT_TRUE(waitUntil([&] { return run.f()["gollocal"].text() == "5"; }, 5000));
    // During the 1.2 s outage about six more taps are made, and they must wait for the server to
    // come back.
    run.feed->stop();
    QTest::qWait(1200);
    std::string why;
    // The server restarts on the same port, so the page can reconnect.
    ASSERT_TRUE(run.feed->start(why)) << why;
    // The interval stops itself after 20 taps.
    ASSERT_TRUE(browser.waitFor(phone.page, QStringLiteral("window.taps === 20"), 10000));
    EXPECT_TRUE(
        browser.waitFor(phone.page, QStringLiteral("document.getElementById('pending').textContent === ''"), 15000))
        << "every tap answered";
    // Twenty goals means every tap, including those made while the server was down, counted
    // exactly once.
    EXPECT_TRUE(waitUntil([&] { return run.f()["gollocal"].text() == "20"; }, 5000));
    // A short wait, so that a resend arriving late would show up as a 21st goal.
    QTest::qWait(300);
    EXPECT_EQ(run.f()["gollocal"].text(), "20")
        << "no tap lost or doubled; the page's last word: " << phone.text("status").toStdString();
    EXPECT_TRUE(phone.waitText("gl", "20"));
}

// The shared question's box on the operator window, while it is open.
QMessageBox* questionBox() {
    // Looks only at visible top-level widgets. The cast gives null if a widget of that name is not
    // a message box.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("preguntaMesa") && w->isVisible()) return qobject_cast<QMessageBox*>(w);
    return nullptr;
}

TEST_F(TableInBrowser, AQuestionIsAnsweredOnTheDeviceOrOnTheOperatorWindowWhicheverComesFirst) {
    Device phone = pair("roleScorer", "Teléfono");
    // The handler waits inside its question, so the answers come from a
    // timer the waiting loop runs, as a person's would.
    std::function<void(QMessageBox*)> answerWhenAsked;
    // `answering` stops the tick from running inside itself while the evaluation waits; `answered`
    // allows one answer per question. It is reset before the second question.
    bool answering = false, answered = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (answering || answered) return;
        answering = true;
        QMessageBox* box = questionBox();
        // The tick answers only once both boxes are showing: the operator's and the device's.
        if (box && browser.eval(phone.page, QStringLiteral("!document.getElementById('question').hidden")).toBool()) {
            answered = true;
            answerWhenAsked(box);
        }
        answering = false;
    });
    answerer.start(50);

    // A time-out asked for by the away side, then taken by the home side: "Cuidado!!!".
    run.f()["a"].setText("10");
    // The state that makes the home time-out land on the question the comment above describes.
    run.p.estadoinicio = "iniciado";
    run.p.minutopedido = "visita";
    run.f()["Image9"].setVisible(true);
    // The first question is answered with yes, on the device.
    answerWhenAsked = [&](QMessageBox*) {
        browser.eval(phone.page, QStringLiteral("document.getElementById('yes').click(); true"));
    };
    ASSERT_TRUE(phone.tap("home_timeout"));
    // The device's yes counts one home time-out.
    EXPECT_TRUE(waitUntil([&] { return run.f()["tiempolocal"].text() == "1"; }, 8000)) << "the device's yes counted";
    EXPECT_TRUE(waitUntil([&] { return questionBox() == nullptr; })) << "the operator's box closed";

    // Again; this time the operator answers no on the operator window first.
    run.p.minutopedido = "local";
    run.f()["Image8"].setVisible(true);
    // Re-arms the timer for the second question.
    answered = false;
    // The second question is answered by the operator window's No button.
    answerWhenAsked = [&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("No")) b->click();
    };
    ASSERT_TRUE(phone.tap("away_timeout"));
    EXPECT_TRUE(waitUntil([&] { return answered; }, 8000));
    EXPECT_TRUE(browser.waitFor(phone.page, QStringLiteral("document.getElementById('question').hidden")))
        << "the device's box closed";
    EXPECT_TRUE(phone.waitText("pending", QString())) << "the device's action answered";
    // The No counts no away time-out.
    EXPECT_EQ(run.f()["tiempovisita"].text(), "0");
    // The plain dialog was never used.
    EXPECT_EQ(run.fake.dialogs.messages, 0) << "both asked through the shared box, not the plain one";
}

// The game clock's reading in seconds.
int clockSeconds(Window& f) {
    // An empty minutes field reads as 0 seconds. Otherwise minutes times 60 plus seconds, e.g. "9"
    // and "58" give 598.
    return f["a"].text().empty() ? 0 : std::stoi(f["a"].text()) * 60 + std::stoi(f["b"].text());
}

TEST_F(TableInBrowser, TwoDevicesTappingGoalsForThirtySecondsCountEveryAnsweredTapOnceAndTheClockKeepsTime) {
    Device home = pair("roleScorer", "Local");
    Device away = pair("roleScorer", "Visita");
    run.f()["a"].setText("10");
    clickCentre(run.p, run.f(), "a");
    // Ending input on the minutes field starts the clock, which the assertion that follows checks.
    run.shell->view("Form1")->inputDone();
    ASSERT_TRUE(run.p.timer1.enabled());
    QElapsedTimer wall;
    wall.start();
    const int atStart = clockSeconds(run.f());
    // As fast as a thumb goes: eight taps a second on each device.
    const QString tapper = QStringLiteral(
        "window.taps = 0; window.tapper = setInterval(() => { window.taps++;"
        " document.querySelector('[data-action=%1]').click(); }, 125); true");
    // At 125 ms a tap, 30 s gives each page up to 240 taps.
    browser.eval(home.page, tapper.arg(QLatin1String("home_goal")));
    browser.eval(away.page, tapper.arg(QLatin1String("away_goal")));
    // `qWait` keeps the event loop running, so the server answers the taps and the clock ticks
    // during the wait.
    QTest::qWait(30000);
    for (Device* d : {&home, &away}) browser.eval(d->page, QStringLiteral("clearInterval(window.tapper); true"));
    for (Device* d : {&home, &away})
        EXPECT_TRUE(
            browser.waitFor(d->page, QStringLiteral("document.getElementById('pending').textContent === ''"), 15000));
    // The page's own count of taps the server answered as done.
    const int homeDone = browser.eval(home.page, QStringLiteral("Number(document.body.dataset.done)")).toInt();
    const int awayDone = browser.eval(away.page, QStringLiteral("Number(document.body.dataset.done)")).toInt();
    const int homeTaps = browser.eval(home.page, QStringLiteral("window.taps")).toInt();
    std::printf("taps: %d home (%d answered done), %d away done, in %lld ms\n", homeTaps, homeDone, awayDone,
                static_cast<long long>(wall.elapsed()));
    EXPECT_GT(homeDone, 150);
    EXPECT_GT(awayDone, 150);
    // The board must match the answered counts exactly: none lost, none doubled.
    EXPECT_EQ(run.f()["gollocal"].text(), std::to_string(homeDone));
    EXPECT_EQ(run.f()["golvisita"].text(), std::to_string(awayDone));
    // The clock on time: the seconds it counted are the seconds that passed.
    const int counted = atStart - clockSeconds(run.f());
    const auto passed = static_cast<int>(wall.elapsed() / 1000);
    // Whole seconds are compared, so one second either way is allowed.
    EXPECT_LE(std::abs(counted - passed), 1) << counted << " counted in " << wall.elapsed() << " ms";
}

TEST_F(TableInBrowser, OffThereIsNoPageAndStrangersAndCrowdsChangeNothing) {
    using tabrino::test::exchange;
    // Off and on again, probed with raw HTTP requests.
    run.table->switchOn(false);
    EXPECT_TRUE(exchange(run.port, "GET /mesa HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").reply.startsWith("HTTP/1.1 404"))
        << "switched off, /mesa does not exist";
    run.table->switchOn(true);
    EXPECT_TRUE(exchange(run.port, "GET /mesa HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").reply.startsWith("HTTP/1.1 200"));
    Device phone = pair("roleScorer", "Teléfono");
    run.f()["a"].setText("10");
    clickCentre(run.p, run.f(), "a");
    run.shell->view("Form1")->inputDone();
    QElapsedTimer wall;
    wall.start();
    const int atStart = clockSeconds(run.f());

    // A page of another site on the same phone: its origin is refused.
    QWebSocket stranger;
    // A socket on the same loopback host but with a foreign `Origin`.
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/mesa").arg(run.port + 1)));
    request.setRawHeader("Origin", "http://ataque.example");
    int strangerHeard = 0;
    QObject::connect(&stranger, &QWebSocket::textMessageReceived, [&] { ++strangerHeard; });
    stranger.open(request);
    // The server has to drop it within 5 s, without sending anything.
    EXPECT_TRUE(waitUntil([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(strangerHeard, 0);

    // Two hundred connections at once, each trying a code.
    std::vector<std::unique_ptr<QWebSocket>> crowd;
    // Each of the 200 sockets carries the page's own origin and sends a six-digit code: 100000 for
    // the first, 100199 for the last.
    for (int i = 0; i < 200; ++i) {
        auto s = std::make_unique<QWebSocket>();
        QNetworkRequest r(QUrl(QStringLiteral("ws://127.0.0.1:%1/mesa").arg(run.port + 1)));
        r.setRawHeader("Origin", QStringLiteral("http://127.0.0.1:%1").arg(run.port).toUtf8());
        QWebSocket* raw = s.get();
        QObject::connect(raw, &QWebSocket::connected, [raw, i] {
            raw->sendTextMessage(QStringLiteral(R"({"t":"pair","code":"%1"})").arg(100000 + i));
        });
        s->open(r);
        crowd.push_back(std::move(s));
    }
    // Two seconds for the whole crowd to connect, or be refused, and try its codes.
    QTest::qWait(2000);
    // The crowd is held to the server's connection limit plus one.
    EXPECT_LE(run.table->server().connections(), TableServer::kMaxConnections + 1);
    // None of the guessed codes paired; only the phone is on the list.
    EXPECT_EQ(run.table->server().table().devices().size(), 1u);
    // Destroys every crowd socket before the phone is tested again.
    crowd.clear();

    // The paired phone still works, and the board holds only its goal.
    ASSERT_TRUE(phone.tap("home_goal"));
    EXPECT_TRUE(waitUntil([&] { return run.f()["gollocal"].text() == "1"; }));
    EXPECT_EQ(run.f()["golvisita"].text(), "0");
    const int counted = atStart - clockSeconds(run.f());
    // The clock kept wall time through the crowd, within a second.
    EXPECT_LE(std::abs(counted - static_cast<int>(wall.elapsed() / 1000)), 1);
}

}  // namespace
}  // namespace tabrino::qt::test
