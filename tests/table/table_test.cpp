// The officials' table in the core: pairing codes, roles, tokens, sequence
// numbers and the limits, against a started program on fake services.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "record/journal.h"
#include "report/story.h"
#include "support/started_program.h"
#include "table/messages.h"
#include "table/table.h"

namespace tabrino::table {
namespace {

using nlohmann::json;

// Different bytes every time, the same run after run.
struct CountingRandom : RandomSource {
    // A fixed seed gives the same bytes on every run.
    std::uint32_t n = 12345;
    void fill(std::uint8_t* out, std::size_t k) override {
        for (std::size_t i = 0; i < k; ++i) {
            // One multiply-add step per byte, keeping bits 16 to 23 of the new state.
            n = n * 1103515245u + 12345u;
            out[i] = static_cast<std::uint8_t>(n >> 16);
        }
    }
};

struct TableTest : test::StartedTest {
    CountingRandom random;
    // random is declared above table, so it is constructed first and is still alive when the table
    // uses it.
    Table table{p, random};

    json one(const Table::Receipt& r) {
        EXPECT_EQ(r.replies.size(), 1u);
        // An empty reply list gives a null json, so the test goes on after the failed expectation.
        return r.replies.empty() ? json() : json::parse(r.replies[0]);
    }
    // A device paired for `role` on a fresh connection; returns its token.
    std::string pairDevice(Table::Session& s, Role role, const std::string& name = "Teléfono") {
        // A fresh code for the role, used at once in a pair message; the token is empty if the
        // reply has none.
        const std::string code = table.newCode(role);
        const json reply = one(table.receive(s, json{{"t", "pair"}, {"code", code}, {"name", name}}.dump()));
        EXPECT_EQ(reply["t"], "paired") << reply;
        return reply.value("token", "");
    }
    Table::Receipt act(Table::Session& s, std::int64_t seq, const std::string& action) {
        // Only queues the action; run() executes it.
        return table.receive(s, json{{"t", "act"}, {"seq", seq}, {"action", action}}.dump());
    }
    // Runs what was taken in; the answers to each device.
    std::vector<json> run() {
        std::vector<json> out;
        // Each delivery's message is parsed so tests can read its fields.
        for (const auto& d : table.runPending()) out.push_back(json::parse(d.message));
        return out;
    }
    // Moves the fake clock on, which the rate limit and code lifetimes read.
    void advanceMs(std::int64_t ms) { fake.clock.now += ms; }
    // A series picked: the clock holds a period's minutes and can run.
    void pickSeries() {
        Element& list = el("tramos");
        // Puts the first series in the list and fires a click, as a pick would; the assertion
        // shows the clock got its minutes.
        list.setTextSilently(list.list().at(0));
        p.fire(list, Event::Click);
        ASSERT_NE(clock(), "00:00");
    }
};

TEST(TableRoles, EachRoleReachesItsActionsAndNoRoleTheProgramItself) {
    const struct {
        Role role;
        const char* action;
        bool allowed;
    } cases[] = {
        {Role::Timekeeper, "clock", true},
        {Role::Timekeeper, "horn", true},
        {Role::Timekeeper, "clock_second_up", true},
        {Role::Timekeeper, "home_goal", false},
        {Role::Timekeeper, "possession_restart", false},
        {Role::Scorer, "home_goal", true},
        {Role::Scorer, "away_red_card_undo", true},
        {Role::Scorer, "home_timeout", true},
        {Role::Scorer, "away_suspension_2_end", true},
        {Role::Scorer, "clock", false},
        {Role::Possession, "possession_restart", true},
        {Role::Possession, "clock", false},
        {Role::Possession, "home_goal", false},
        {Role::Full, "clock", true},
        {Role::Full, "away_goal", true},
        {Role::Full, "possession_restart", true},
    };
    // Role and action are printed on failure.
    for (const auto& c : cases) EXPECT_EQ(allows(c.role, c.action), c.allowed) << roleName(c.role) << " " << c.action;
    // Every role is refused program-level actions and unknown names.
    for (Role r : roles())
        for (const char* id : {"settings", "exit", "match_reset", "home_name", "away_name", "key_card", "report",
                               "about", "no_such_action"})
            EXPECT_FALSE(allows(r, id)) << roleName(r) << " " << id;
}

TEST(TablePairing, ACodeIsSixDigitsGoodForTwoMinutesAndOneDevice) {
    CountingRandom random;
    Pairing pairing(random);
    std::set<std::string> seen;
    // 50 codes; more than 45 distinct allows a few repeats among six-digit codes.
    for (int i = 0; i < 50; ++i) {
        const std::string code = pairing.issue(Role::Scorer, 0);
        EXPECT_EQ(code.size(), 6u);
        EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
        seen.insert(code);
    }
    EXPECT_GT(seen.size(), 45u);
    const std::string code = pairing.issue(Role::Possession, 1000);
    // Issued at 1000, the code fails at exactly 1000 + kCodeLifeMs: the lifetime excludes its end.
    EXPECT_EQ(pairing.attempt(code, 1000 + Pairing::kCodeLifeMs).verdict, Pairing::Verdict::Wrong) << "expired";
    const std::string again = pairing.issue(Role::Possession, 0);
    // One millisecond before expiry is accepted; the same code tried again is Wrong.
    const auto first = pairing.attempt(again, Pairing::kCodeLifeMs - 1);
    EXPECT_EQ(first.verdict, Pairing::Verdict::Accepted);
    EXPECT_EQ(first.role, Role::Possession);
    EXPECT_EQ(pairing.attempt(again, Pairing::kCodeLifeMs - 1).verdict, Pairing::Verdict::Wrong) << "used up";
}

TEST(TablePairing, FiveWrongCodesInARowCloseItForAMinuteAndVoidTheCode) {
    CountingRandom random;
    Pairing pairing(random);
    const std::string code = pairing.issue(Role::Full, 0);
    // Four wrong attempts give Wrong; the fifth in a row gives Closed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pairing.attempt("000000", 10).verdict, Pairing::Verdict::Wrong);
    EXPECT_EQ(pairing.attempt("000001", 10).verdict, Pairing::Verdict::Closed);
    EXPECT_EQ(pairing.attempt(code, 20).verdict, Pairing::Verdict::Closed) << "the right code is refused while closed";
    // After kClosedMs pairing reopens, but the code issued before closing stays void.
    EXPECT_EQ(pairing.attempt(code, 10 + Pairing::kClosedMs).verdict, Pairing::Verdict::Wrong)
        << "the code aimed at is void";
    const std::string fresh = pairing.issue(Role::Full, 10 + Pairing::kClosedMs);
    EXPECT_EQ(pairing.attempt(fresh, 11 + Pairing::kClosedMs).verdict, Pairing::Verdict::Accepted);
}

TEST(TablePairing, RightCodesBetweenWrongOnesStartTheCountAgain) {
    CountingRandom random;
    Pairing pairing(random);
    for (int round = 0; round < 3; ++round) {
        // A seven-character code counts as wrong; each right code resets the count, so three
        // rounds of four never reach five.
        for (int i = 0; i < 4; ++i) pairing.attempt("999999x", 0);
        EXPECT_EQ(pairing.attempt(pairing.issue(Role::Scorer, 0), 0).verdict, Pairing::Verdict::Accepted);
    }
    EXPECT_FALSE(pairing.closed(0));
}

TEST_F(TableTest, APairedScorerScoresAndIsToldTheResult) {
    Table::Session s;
    const std::string token = pairDevice(s, Role::Scorer, "Teléfono de Ana");
    // Tokens are 32 characters long.
    EXPECT_EQ(token.size(), 32u);
    ASSERT_EQ(table.devices().size(), 1u);
    EXPECT_EQ(table.devices()[0].name, "Teléfono de Ana");
    // No reply on arrival: the answer comes from run().
    EXPECT_TRUE(act(s, 1, "home_goal").replies.empty()) << "answered once it has run";
    EXPECT_EQ(text("gollocal"), "0") << "nothing runs inside the message's arrival";
    const auto answers = run();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["seq"], 1);
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[0]["text"], "Gol local");
    EXPECT_EQ(text("gollocal"), "1");
    EXPECT_EQ(table.devices()[0].lastAction, "Gol local");
}

TEST_F(TableTest, AnActionTheOperatorWindowWouldIgnoreIsIgnoredAndSaysWhy) {
    Table::Session s;
    pairDevice(s, Role::Scorer);
    // Cards wait for the clock to stop; the clock runs.
    pickSeries();
    // With a series picked, the click on "a" starts the clock.
    click("a");
    act(s, 1, "home_blue_card");
    const auto answers = run();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_EQ(answers[0]["text"], "Tarjeta azul local: no disponible con el reloj en marcha");
    EXPECT_EQ(text("numazuleslocal"), "0");
}

TEST_F(TableTest, ActionsWaitWhileAHandlerWaitsForItsAnswer) {
    Table::Session s;
    pairDevice(s, Role::Full);
    act(s, 1, "home_goal");
    // As inside a question box's own event loop: the program is busy.
    bool ranInside = true;
    // The Timer3 handler tries runPending during a tick and is expected to get nothing back.
    p.onTimer("Timer3", [&] { ranInside = !table.runPending().empty(); });
    p.timer3.setEnabled(true);
    p.tickNow(p.timer3);
    p.timer3.setEnabled(false);
    EXPECT_FALSE(ranInside);
    EXPECT_EQ(text("gollocal"), "0");
    EXPECT_EQ(run().size(), 1u);
    EXPECT_EQ(text("gollocal"), "1");
}

// Each refused with nothing changed on the board and the clock on time.
TEST_F(TableTest, AttacksAreRefusedWithNothingChangedAndTheClockOnTime) {
    Table::Session scorer, other;
    const std::string token = pairDevice(scorer, Role::Scorer);
    const std::string revokedToken = pairDevice(other, Role::Possession);
    // devices()[1] is the second device paired, the Possession one.
    table.revoke(table.devices()[1].id);
    pickSeries();
    click("a");  // the clock runs through every attack
    const std::string clockAtStart = clock();

    struct Case {
        const char* what;
        std::vector<std::string> messages;  // on a fresh connection
        bool closes;
    };
    const std::string big(2000, 'x');
    // Each case runs on a fresh session; its last reply must be an error, and close must match.
    const std::vector<Case> cases = {
        {"no token", {R"({"t":"act","seq":1,"action":"home_goal"})"}, true},
        {"a made-up token", {json{{"t", "hello"}, {"token", std::string(32, 'a')}}.dump()}, true},
        {"a token cut short", {json{{"t", "hello"}, {"token", token.substr(0, 31)}}.dump()}, true},
        {"a revoked token",
         {json{{"t", "hello"}, {"token", revokedToken}}.dump(), R"({"t":"act","seq":1,"action":"possession_restart"})"},
         true},
        {"oversized", {R"({"t":"pair","code":"123456","name":")" + big + R"("})"}, true},
        {"not JSON", {"gol!"}, true},
        {"an array", {"[1,2]"}, true},
        {"unknown type", {R"({"t":"reset"})"}, true},
        {"seq as text",
         {json{{"t", "hello"}, {"token", token}}.dump(), R"({"t":"act","seq":"9","action":"home_goal"})"},
         true},
        {"seq zero",
         {json{{"t", "hello"}, {"token", token}}.dump(), R"({"t":"act","seq":0,"action":"home_goal"})"},
         true},
        {"an answer unasked", {R"({"t":"answer","question":1,"yes":true})"}, true},
    };
    for (const Case& c : cases) {
        Table::Session s;
        Table::Receipt last;
        for (const std::string& m : c.messages) last = table.receive(s, m);
        EXPECT_EQ(last.close, c.closes) << c.what;
        ASSERT_FALSE(last.replies.empty()) << c.what;
        EXPECT_EQ(json::parse(last.replies.back())["t"], "error") << c.what;
        // No refused message may have queued an action.
        EXPECT_TRUE(run().empty()) << c.what;
    }

    // A wrong role, and a replay of an action already run.
    act(scorer, 1, "home_goal");
    run();
    EXPECT_EQ(text("gollocal"), "1");
    // A wrong role is refused without closing the connection.
    const json wrongRole = one(act(scorer, 2, "clock"));
    EXPECT_EQ(wrongRole["ok"], false);
    EXPECT_EQ(wrongRole["text"], "Reloj: marcha / parada: no corresponde al rol Anotador");
    // Sequence numbers 1 and 2 were already used, 2 by the refused clock action, so both are only
    // acknowledged and nothing runs.
    for (std::int64_t seq : {1, 2}) {
        const json again = one(act(scorer, seq, "home_goal"));
        EXPECT_EQ(again["t"], "ack");
    }
    EXPECT_TRUE(run().empty());
    // A thousand wrong codes.
    const std::string code = table.newCode(Role::Full);
    // 1000 wrong codes from fresh sessions close pairing, so the right code is then refused too.
    for (int i = 0; i < 1000; ++i) {
        Table::Session s;
        table.receive(s, json{{"t", "pair"}, {"code", std::to_string(100000 + i)}}.dump());
    }
    Table::Session late;
    EXPECT_EQ(one(table.receive(late, json{{"t", "pair"}, {"code", code}}.dump()))["t"], "error");
    EXPECT_EQ(table.devices().size(), 2u);

    EXPECT_EQ(text("gollocal"), "1");
    EXPECT_EQ(text("golvisita"), "0");
    // Possession stays at 45: no attack reached it.
    EXPECT_EQ(text("posesion"), "45");
    EXPECT_TRUE(p.timer1.enabled());
    // The fake clock has not moved, so the game clock is unchanged.
    EXPECT_EQ(clock(), clockAtStart) << "no game time passes without the timer";
    wait(5);
    // mm:ss converted to seconds, e.g. "10:00" is 600, so 595 is expected after wait(5).
    const int before = std::stoi(clockAtStart.substr(0, 2)) * 60 + std::stoi(clockAtStart.substr(3));
    EXPECT_EQ(std::stoi(clock().substr(0, 2)) * 60 + std::stoi(clock().substr(3)), before - 5);
}

TEST_F(TableTest, ARevokedDeviceLosesItsRightsAtOnceEvenForWhatItHadSent) {
    Table::Session s;
    pairDevice(s, Role::Scorer);
    act(s, 1, "home_goal");
    // Revoking before run() drops the action already queued.
    ASSERT_TRUE(table.revoke(table.devices()[0].id));
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(text("gollocal"), "0");
    const auto r = act(s, 2, "home_goal");
    EXPECT_TRUE(r.close);
    EXPECT_EQ(json::parse(r.replies[0])["text"], "El operador retiró este dispositivo: pida un código nuevo.");
}

TEST_F(TableTest, AfterALostConnectionEveryActionIsAppliedExactlyOnce) {
    Table::Session first;
    const std::string token = pairDevice(first, Role::Scorer);
    act(first, 1, "home_goal");
    act(first, 2, "away_goal");
    run();  // both ran; say the answers never reached the page
    Table::Session second;
    const json welcome = one(table.receive(second, json{{"t", "hello"}, {"token", token}}.dump()));
    EXPECT_EQ(welcome["t"], "welcome");
    // last is the highest sequence number already run.
    EXPECT_EQ(welcome["last"], 2);
    EXPECT_EQ(welcome["role"], "Anotador");
    // The page sends again what it had no answer for, then goes on.
    EXPECT_EQ(one(act(second, 1, "home_goal"))["repeat"], true);
    const json lastAgain = one(act(second, 2, "away_goal"));
    EXPECT_EQ(lastAgain["seq"], 2);
    EXPECT_EQ(lastAgain["text"], "Gol visita");
    act(second, 3, "home_goal");
    run();
    EXPECT_EQ(text("gollocal"), "2");
    EXPECT_EQ(text("golvisita"), "1");
}

TEST_F(TableTest, TenActionsASecondPerDevice) {
    Table::Session a, b;
    pairDevice(a, Role::Scorer);
    pairDevice(b, Role::Scorer);
    pickSeries();
    click("a");
    int refused = 0;
    // All 15 arrive at the same instant; only refused ones get an immediate reply, so 10 run and 5
    // are refused.
    for (int i = 1; i <= 15; ++i) refused += act(a, i, "home_goal").replies.size();
    for (int i = 1; i <= 3; ++i) act(b, i, "away_goal");
    run();
    EXPECT_EQ(refused, 5);
    EXPECT_EQ(text("gollocal"), "10");
    EXPECT_EQ(text("golvisita"), "3") << "one device's burst leaves the other's alone";
    advanceMs(1000);
    for (int i = 11; i <= 15; ++i) act(a, i, "home_goal");
    act(a, 16, "home_goal_undo");
    run();
    // 10 goals, plus the 5 sent again, minus the undo gives 14.
    EXPECT_EQ(text("gollocal"), "14") << "the five put off, sent again, then the correction";
}

// The page as it keeps its taps: each stays until a final answer, and one
// it is told to send later goes again, in order, with those after it.
struct PageQueue {
    // Pairs of sequence number and action, in the order sent.
    std::vector<std::pair<std::int64_t, std::string>> waiting;
    // Sends what is waiting; returns how many it must send again later.
    int sendAll(TableTest& t, Table::Session& s) {
        std::vector<json> answers;
        // Immediate replies (refusals, acks) and the answers from run() are judged alike.
        for (const auto& [seq, action] : waiting)
            for (const std::string& r : t.act(s, seq, action).replies) answers.push_back(json::parse(r));
        for (const json& a : t.run()) answers.push_back(a);
        int later = 0;
        for (const json& a : answers) {
            // A "later" answer keeps its tap waiting.
            if (a.value("later", false)) {
                ++later;
                continue;
            }
            // Any other answer is final, so its tap is removed by sequence number.
            std::erase_if(waiting, [&](const auto& w) { return w.first == a["seq"]; });
        }
        return later;
    }
};

TEST_F(TableTest, TapsTheNetworkBunchedPastTheRateAreSentAgainAndRunOnce) {
    // Eight taps held up on the way, and the next five sent a second after
    // the first of them arrive at once: thirteen within the program's second.
    Table::Session s;
    pairDevice(s, Role::Scorer);
    PageQueue page;
    for (int seq = 1; seq <= 8; ++seq) page.waiting.push_back({seq, "home_goal"});
    // At 300 ms all eight fit within the limit.
    advanceMs(300);
    EXPECT_EQ(page.sendAll(*this, s), 0);
    for (int seq = 9; seq <= 13; ++seq) page.waiting.push_back({seq, "home_goal"});
    // At 1005 ms, still within a second of the first eight, only 2 of the 5 new taps fit.
    advanceMs(705);
    EXPECT_EQ(page.sendAll(*this, s), 3) << "two more fit in the second; three wait";
    EXPECT_EQ(text("gollocal"), "10");
    // Room again: a later tap must not pass the first one told to wait.
    advanceMs(300);
    // At 1305 ms seq 13 alone is still told to wait, because 11 and 12, told first, have not gone
    // yet.
    const json skipping = one(act(s, 13, "home_goal"));
    EXPECT_EQ(skipping.value("later", false), true) << skipping;
    EXPECT_TRUE(run().empty());
    // At 2305 ms the three waiting taps all fit and run in order.
    advanceMs(1000);
    EXPECT_EQ(page.sendAll(*this, s), 0);
    EXPECT_TRUE(page.waiting.empty());
    EXPECT_EQ(text("gollocal"), "13") << "every tap once, none lost to the limit";
}

TEST_F(TableTest, AQuestionGoesToTheDeviceThatActedAndOnlyItsAnswerCounts) {
    Table::Session s, other;
    pairDevice(s, Role::Full);
    pairDevice(other, Role::Full);
    std::optional<bool> heard;
    table.onAnswer = [&](bool yes) { heard = yes; };
    // With no device acting, openQuestion returns false.
    EXPECT_FALSE(table.openQuestion("Confirmar", "¿Seguro?")) << "no device acts: the operator alone is asked";
    std::optional<Table::Delivery> asked;
    const int first = table.devices()[0].id;
    act(s, 1, "home_goal");
    // While the goal runs the table knows who acts.
    p.on("Form1", "gollocal", Event::Click, [&] {
        ASSERT_NE(table.acting(), nullptr);
        EXPECT_EQ(table.acting()->id, first);
        asked = table.openQuestion("Confirmar", "¿Seguro?");
        // Question 1, answered by the device that did not act, is ignored.
        table.receive(other, R"({"t":"answer","question":1,"yes":true})");
        EXPECT_FALSE(heard) << "another device's answer";
        table.receive(s, R"({"t":"answer","question":1,"yes":false})");
    });
    run();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->device, first);
    EXPECT_EQ(json::parse(asked->message)["t"], "question");
    ASSERT_TRUE(heard);
    EXPECT_FALSE(*heard);
    // Closing delivers question_closed; acting() is null again after run().
    const auto closed = table.closeQuestion();
    ASSERT_TRUE(closed);
    EXPECT_EQ(json::parse(closed->message)["t"], "question_closed");
    EXPECT_EQ(table.acting(), nullptr);
}

TEST_F(TableTest, ADeviceNameIsPrintableAndShort) {
    Table::Session a, b;
    // The expected name shows control characters dropped, the leading blank trimmed and the length
    // cut to 31 characters.
    pairDevice(a, Role::Scorer, "\x01 Mesa\tde Ana\n " + std::string(60, 'x'));
    // A blank name is replaced by "Dispositivo" and the device's number, here 2.
    pairDevice(b, Role::Scorer, "   ");
    EXPECT_EQ(table.devices()[0].name, "Mesade Ana " + std::string(20, 'x'));
    EXPECT_EQ(table.devices()[1].name, "Dispositivo 2");
}

TEST(TableMessages, OnlyWholeMessagesOfTheRightKindsAreTaken) {
    // One byte over kMaxMessageBytes is refused.
    EXPECT_FALSE(parse(std::string(kMaxMessageBytes + 1, ' ')));
    // hello needs a token; answer's yes must be a boolean; seq must be an integer.
    EXPECT_TRUE(parse(R"({"t":"hello","token":"00"})"));
    EXPECT_FALSE(parse(R"({"t":"hello"})"));
    EXPECT_FALSE(parse(R"({"t":"answer","question":1,"yes":1})"));
    EXPECT_FALSE(parse(R"({"t":"act","seq":1.5,"action":"clock"})"));
}

}  // namespace
}  // namespace tabrino::table

namespace tabrino::table {
namespace {

// The record notes each device action's device and role, and the report
// says them; the operator's own clicks carry no such note.
TEST(TableRecord, TheRecordAndTheReportSayWhichDeviceAndRoleDidWhat) {
    FakeServices fake;
    // Fake storage is given, so the match writes a record this test can read back.
    Match match(fake.services(), {&fake.storage, /*strict=*/true});
    match.start();
    Program& p = match.program;
    CountingRandom random;
    Table table(p, random);
    // Set before any action, so the device's action gets its note.
    table.recordTo(match.recorder());
    Table::Session s;
    const std::string code = table.newCode(Role::Scorer);
    table.receive(s, json{{"t", "pair"}, {"code", code}, {"name", "Teléfono de Ana"}}.dump());
    table.receive(s, R"({"t":"act","seq":1,"action":"home_goal"})");
    table.runPending();
    // An operator click, which carries no device note.
    clickCentre(p, p.form1(), "golvisita");
    // settled() then flush() so that storage bytes hold every entry.
    match.recorder()->settled("");  // nothing left unwritten
    fake.storage.flush();

    const record::Journal j = record::read(fake.storage.bytes);
    ASSERT_EQ(j.fault, record::Fault::None);
    const auto story = report::readStory(j.entries);
    ASSERT_FALSE(story.empty());
    std::vector<std::pair<std::string, std::string>> goals;
    for (const report::Event& e : story.back().events)
        if (e.kind == report::Kind::Goal) goals.emplace_back(e.team, e.by);
    ASSERT_EQ(goals.size(), 2u);
    // by names the device and its role.
    EXPECT_EQ(goals[0].second, "Teléfono de Ana (Anotador)");
    EXPECT_EQ(goals[1].second, "") << "the operator's click";
    for (const report::Event& e : story.back().events)
        if (!e.by.empty()) {
            EXPECT_NE(e.detail.find("desde Teléfono de Ana (Anotador)"), std::string::npos);
        }
}

}  // namespace
}  // namespace tabrino::table
