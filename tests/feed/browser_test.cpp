// The pages in a real headless Chromium: they load, connect, and show a goal
// and a tick the program sends, without reloading.
#include <QDir>

#include "feed_fixture.h"
#include "roster/roster.h"

namespace tabrino::test {
namespace {

struct PageCase {
    const char* path;
};

class FeedInBrowser : public ::testing::TestWithParam<PageCase> {};

TEST_P(FeedInBrowser, ShowsAGoalAndATickAsTheyHappen) {
    if (HeadlessBrowser::executable().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/deps.sh installs it)";
    const PageCase c = GetParam();
    LiveProgram lp;
    ASSERT_TRUE(lp.startFeed());
    lp.fake.dialogs.reply("CLUB PATIN VOLTREGA");
    lp.click("equipolocal", true);

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.start()) << browser.error().toStdString();
    const QString page = browser.open(QStringLiteral("http://127.0.0.1:%1%2").arg(lp.feed->port()).arg(c.path));
    ASSERT_FALSE(page.isEmpty()) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(
        page, QStringLiteral("document.getElementById('nombrel')?.textContent === 'CLUB PATIN VOLTREGA'"), 15000))
        << "the page never showed the state";
    ASSERT_TRUE(spinUntil([&] { return lp.feed->pages() == 1; }, 3000));

    lp.click("gollocal");
    EXPECT_TRUE(browser.waitFor(page, QStringLiteral("document.getElementById('golesl').textContent === '1'")))
        << "the goal did not reach the page";

    lp.startClock("10");
    EXPECT_TRUE(browser.waitFor(page, QStringLiteral("document.getElementById('reloj').textContent === '09:59'"), 4000))
        << "the first tick did not reach the page";
    lp.click("a");  // stop

    // Nothing was fetched again: the same page got pushed states.
    EXPECT_GE(browser.eval(page, QStringLiteral("Number(document.body.dataset.version)")).toDouble(), 3.0);
    EXPECT_EQ(browser.eval(page, QStringLiteral("performance.getEntriesByType('navigation').length")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, FeedInBrowser, ::testing::Values(PageCase{"/"}, PageCase{"/overlay"}),
                         [](const auto& info) {
                             return std::string(info.param.path == std::string("/") ? "Board" : "Overlay");
                         });

// The scorer named through the goal's entry shows under his side on the
// board page (a phone upright and a TV) and on the stream overlay, with
// long real names, and goes after its ten seconds. Screenshots are kept in
// TABRINO_FEED_SHOTS when it names a folder.
TEST(FeedScorerInBrowser, ShowsTheScorerUnderHisSideForTenSeconds) {
    if (HeadlessBrowser::executable().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/deps.sh installs it)";
    LiveProgram lp;
    ASSERT_TRUE(lp.startFeed());
    lp.fake.dialogs.reply("DEPORTIVO LICEO DE LA CORUÑA");
    lp.click("equipolocal", true);
    lp.fake.dialogs.reply("CLUB PATÍN VOLTREGÀ");
    lp.click("equipovisita", true);
    lp.p.registerPlayers = "si";
    lp.p.awayList = "tipo,numero,nombre,portero,capitan\njugador,17,FRANCISCO JAVIER MARTÍNEZ DE LA TORRE,,\n";

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.start()) << browser.error().toStdString();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(lp.feed->port());
    struct View {
        const char* name;
        const char* path;
        int width, height;
        const char* box;   // the away scorer's element
        const char* text;  // his name
        const char* fits;  // what the name must fit
    } const views[] = {{"board_360x640", "/", 360, 640, "scv", "scvt", "scvt"},
                       {"board_1920x1080", "/", 1920, 1080, "scv", "scvt", "scvt"},
                       {"overlay_1920x1080", "/overlay", 1920, 1080, "gsv", "gsvt", "gsv"}};
    QString pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = browser.open(base + QString::fromLatin1(views[i].path), views[i].width, views[i].height);
        ASSERT_FALSE(pages[i].isEmpty()) << browser.error().toStdString();
        ASSERT_TRUE(browser.waitFor(
            pages[i], QStringLiteral("document.getElementById('nombrev')?.textContent === 'CLUB PATÍN VOLTREGÀ'"),
            15000))
            << views[i].name << ": the page never showed the state";
    }
    const auto shownOn = [&](int i) {
        return QStringLiteral("!document.getElementById('%1').hidden").arg(QString::fromLatin1(views[i].box));
    };
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(browser.eval(pages[i], shownOn(i)).toBool()) << views[i].name;

    lp.click("golvisita");
    ASSERT_TRUE(roster::entryKey(lp.p, "1"));
    ASSERT_TRUE(roster::entryKey(lp.p, "7"));
    ASSERT_TRUE(roster::entryKey(lp.p, "return"));
    lp.driver.rearm();
    const QString keep = qEnvironmentVariable("TABRINO_FEED_SHOTS");
    if (!keep.isEmpty()) QDir().mkpath(keep);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(
            browser.waitFor(pages[i], shownOn(i) + QStringLiteral(" && document.getElementById('%1').textContent === "
                                                                  "'FRANCISCO JAVIER MARTÍNEZ DE LA TORRE'")
                                                       .arg(QString::fromLatin1(views[i].text))))
            << views[i].name << ": the scorer did not show";
        // His name is whole in its box, or drawn smaller to fit.
        EXPECT_TRUE(browser
                        .eval(pages[i], QStringLiteral("(e => e.scrollWidth <= e.clientWidth + 1)(document."
                                                       "getElementById('%1'))")
                                            .arg(QString::fromLatin1(views[i].fits)))
                        .toBool())
            << views[i].name << ": the name overflows its box";
        if (!keep.isEmpty())
            browser.screenshot(pages[i],
                               keep + QStringLiteral("/scorer_%1.png").arg(QString::fromLatin1(views[i].name)));
    }
    // Nothing of the home side: the scorer is the away side's.
    EXPECT_TRUE(browser.eval(pages[1], QStringLiteral("document.getElementById('scl').hidden")).toBool());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(browser.waitFor(pages[i], QStringLiteral("!(") + shownOn(i) + QStringLiteral(")"), 20000))
            << views[i].name << ": the scorer stayed";
}

}  // namespace
}  // namespace tabrino::test
