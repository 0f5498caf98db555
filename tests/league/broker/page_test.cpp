// The league page in a real headless Chromium, served by the broker itself
// (Mosquitto's websockets listener with http_dir): every rink's board, and
// a goal reaching the page. Screenshots go to TABRINO_SHOTS when set.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>

#include "harness.h"
#include "headless_browser.h"

using namespace tabrino::test;

// Runs three rinks against the broker and opens the page served by its websocket listener in
// headless Chromium. It checks what the boards show and how soon a new goal is drawn.
TEST(LeaguePage, EveryRinksBoardAndAGoalAsItHappens) {
    // Without a Chromium executable the test is skipped rather than failed.
    if (HeadlessBrowser::executable().isEmpty()) GTEST_SKIP() << "no Chromium (scripts/deps.sh installs it)";
    Broker broker({{"pista1", "clave1"}, {"pista2", "clave2"}, {"pista3", "clave3"}}, TABRINO_LEAGUE_PAGE);
    ASSERT_TRUE(broker.start()) << broker.log();
    // Broker::start only waits for the two MQTT listeners, so the web port is awaited here.
    ASSERT_TRUE(waitUntil([&] { return portOpen(broker.webPort()); }, 10000));
    const struct {
        const char *rink, *home, *away;
    } matches[] = {
        {"pista1", "DEPORTIVO LICEO DE LA CORUÑA", "CLUB PATÍN VOLTREGÀ"},
        {"pista2", "REUS DEPORTIU", "CP CALAFELL"},
        {"pista3", "CE NOIA", "HC LIJA"},
    };
    std::vector<std::unique_ptr<Rink>> rinks;
    int n = 0;
    for (const auto& m : matches) {
        // Each rink connects to the plain listener with its own login, and the URL path carries
        // the rink's name. Passwords clave1 to clave3 follow the order of matches.
        rinks.push_back(std::make_unique<Rink>(tempFolder(m.rink),
                                               "mqtt://localhost:" + std::to_string(broker.port()) + "/liga/" + m.rink,
                                               m.rink, "clave" + std::to_string(++n)));
        Rink& r = *rinks.back();
        ASSERT_TRUE(r.start());
        // Every command waits for its "hecho" answer, so all boards are set before the browser
        // opens. Each rink ends with one home goal.
        ASSERT_TRUE(r.command(std::string("local ") + m.home));
        ASSERT_TRUE(r.command(std::string("visita ") + m.away));
        ASSERT_TRUE(r.command("duracion Sub 9"));
        ASSERT_TRUE(r.command("reloj"));
        ASSERT_TRUE(r.command("espera 95"));
        ASSERT_TRUE(r.command("gol local"));
        ASSERT_TRUE(r.command("espera 40"));
    }
    // Only pista3 also gets an away goal, so its board must read 1 – 1 while the others stay at 1
    // – 0.
    ASSERT_TRUE(rinks[2]->command("gol visita"));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.start()) << browser.error().toStdString();
    const QString url = QStringLiteral("http://127.0.0.1:%1/index.html?competicion=liga").arg(broker.webPort());
    const QString page = browser.open(url, 1920, 1080);
    ASSERT_FALSE(page.isEmpty()) << browser.error().toStdString();
    // Waits until all three boards exist and every home team name has been filled in.
    ASSERT_TRUE(browser.waitFor(page,
                                "document.querySelectorAll('.pista').length === 3 && "
                                "[...document.querySelectorAll('.equipo.local')].every(e => e.textContent)",
                                15000));
    EXPECT_EQ(browser.eval(page, "document.querySelector('[data-pista=pista1] .equipo.local').textContent").toString(),
              QStringLiteral("DEPORTIVO LICEO DE LA CORUÑA"));
    EXPECT_EQ(browser.eval(page, "document.querySelector('[data-pista=pista3] .goles').textContent").toString(),
              QStringLiteral("1 – 1"));
    EXPECT_EQ(browser.eval(page, "document.querySelector('[data-pista=pista1] .ultimos li') !== null").toBool(), true);

    // A goal at pista2, seen by the page the moment it draws it.
    QString seen;
    qint64 seenAfter = -1;
    QElapsedTimer clock;
    // Notes only the first time the page reports drawing pista2 at 2 – 0: its earlier 1 – 0 plus
    // the home goal sent below.
    browser.onSeen = [&](const QString&, const QString& payload) {
        if (payload == QStringLiteral("pista2 2 – 0") && seenAfter < 0) seenAfter = clock.elapsed();
    };
    ASSERT_TRUE(browser.addSeenBinding(page));
    // The clock starts just before the command is sent, so the delay includes the rink, the broker
    // and the page.
    clock.start();
    ASSERT_TRUE(rinks[1]->command("gol local"));
    ASSERT_TRUE(spinUntil([&] { return seenAfter >= 0; }, 10000)) << "the goal never reached the page";
    // The delay is printed next to the machine's load average.
    std::printf("goal on the page %lld ms after the operator's click (load: %s)\n", static_cast<long long>(seenAfter),
                readFileText("/proc/loadavg").c_str());

    // Screenshots are taken only when TABRINO_SHOTS is set: a desktop size and a phone size, each
    // after every board shows its names.
    if (const char* dir = std::getenv("TABRINO_SHOTS")) {
        EXPECT_TRUE(browser.screenshot(page, QString::fromUtf8(dir) + QStringLiteral("/liga-1920x1080.png")));
        const QString phone = browser.open(url, 390, 844);
        ASSERT_TRUE(browser.waitFor(phone, "document.querySelectorAll('.pista .equipo.local').length === 3", 15000));
        ASSERT_TRUE(
            browser.waitFor(phone, "[...document.querySelectorAll('.equipo.local')].every(e => e.textContent)", 15000));
        EXPECT_TRUE(browser.screenshot(phone, QString::fromUtf8(dir) + QStringLiteral("/liga-390x844.png")));
    }
    // Every rink must exit cleanly after "fin".
    for (auto& r : rinks) EXPECT_TRUE(r->finish());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
