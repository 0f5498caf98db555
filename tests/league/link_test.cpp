// The link's own thread against a client that keeps what it is handed: the
// board goes at most a few times a second with the last change always
// sent, and the board goes before the backlog when a link comes up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "league/league_link.h"
#include "league/record_events.h"
#include "script/scenario.h"

using namespace tabrino::league;

namespace {

struct Handed {
    std::string topic, payload;
};

class KeepingClient : public MqttClient {
public:
    bool start(const LinkOptions&, std::string&) override { return true; }
    void stop() override {}
    int publish(const std::string& topic, const std::string& payload, int, bool) override {
        std::lock_guard<std::mutex> l(lock);
        handed.push_back({topic, payload});
        return static_cast<int>(handed.size());
    }
    std::vector<Handed> all() {
        std::lock_guard<std::mutex> l(lock);
        return handed;
    }
    std::mutex lock;
    std::vector<Handed> handed;
};

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

std::string temp() {
    char t[] = "/tmp/tabrino-enlace-XXXXXX";
    return ::mkdtemp(t);
}

std::string recordOf(const std::string& script) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : script) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    tabrino::script::Scenario s;
    const auto o = s.run(lines);
    EXPECT_TRUE(o.passed) << o.line << " " << o.message;
    return s.storage().bytes;
}

void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path + ".nuevo", std::ios::binary) << bytes;
    ASSERT_EQ(::rename((path + ".nuevo").c_str(), path.c_str()), 0);
}

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<std::string> messagesOf(const std::vector<NumberedEvent>& events, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < events.size(); ++i) out.push_back(eventJson(events[i]));
    return out;
}

}  // namespace

TEST(LeagueLink, ABurstOfBoardsGoesAsFewMessagesEndingWithTheLast) {
    const std::string dir = temp();
    KeepingClient client;
    BrokerSettings s;
    s.host = "x";
    LeagueLink link(client, s, dir + "/partido.registro", dir + "/marca");
    std::string why;
    ASSERT_TRUE(link.start(why));
    client.onConnect(LinkProblem::None);
    for (int i = 1; i <= 200; ++i) link.boardChanged("{\"version\":" + std::to_string(i) + "}");
    auto boards = [&] {
        std::vector<std::string> out;
        for (const Handed& h : client.all())
            if (h.topic == "tabrino/liga/pista1/estado") out.push_back(h.payload);
        return out;
    };
    ASSERT_TRUE(waitFor([&] {
        const auto b = boards();
        return !b.empty() && b.back().find("\"version\":200}") != std::string::npos;
    }));
    link.stop();
    EXPECT_LE(boards().size(), 4u) << "200 changes in a burst";
    // The connection's word went first, retained for pages opened later.
    ASSERT_FALSE(client.all().empty());
    EXPECT_EQ(client.all().front().topic, "tabrino/liga/pista1/conexion");
    EXPECT_EQ(client.all().front().payload, kOnline);
    std::system(("rm -rf " + dir).c_str());
}

// A fresh start replaces the match record (the last match had ended, or the
// operator did not take it back); what the broker had not acknowledged of
// the old record still goes, first, in order, under its own match.
TEST(LeagueLink, EventsNotAcknowledgedOutliveTheRecordThatHeldThem) {
    const std::string oldRecord = recordOf(
        "start\npick Form1.tramos \"Sub 9\"\nclick Form1.a\nwait 3\nclick Form1.gollocal\nwait 2\n"
        "click Form1.golvisita\nclick Form1.gollocal\nclick Form1.a\n");
    const std::string newRecord = recordOf("start\nwait 90\nclick Form1.golvisita\nclick Form1.faltalocal\n");
    const auto before = readRecordEvents(oldRecord).events, after = readRecordEvents(newRecord).events;
    ASSERT_GT(before.size(), 4u);
    ASSERT_FALSE(after.empty());
    ASSERT_NE(before.front().matchId, after.front().matchId);
    BrokerSettings s;
    s.host = "x";
    const std::string eventsTopic = "tabrino/liga/pista1/eventos";
    auto sent = [&](KeepingClient& c) {
        std::vector<std::string> out;
        for (const Handed& h : c.all())
            if (h.topic == eventsTopic) out.push_back(h.payload);
        return out;
    };
    auto idsOf = [&](KeepingClient& c) {
        std::vector<int> out;
        const auto all = c.all();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].topic == eventsTopic) out.push_back(static_cast<int>(i + 1));
        return out;
    };
    std::vector<std::string> expected = messagesOf(before, 2);
    for (const std::string& m : messagesOf(after)) expected.push_back(m);

    {
        SCOPED_TRACE("the record replaced while the link runs");
        const std::string dir = temp(), record = dir + "/partido.registro", mark = dir + "/resultados.marca";
        put(record, oldRecord);
        KeepingClient client;
        LeagueLink link(client, s, record, mark);
        std::string why;
        ASSERT_TRUE(link.start(why));
        client.onConnect(LinkProblem::None);
        ASSERT_TRUE(waitFor([&] { return sent(client).size() == before.size(); }));
        // The broker holds the first two; the rest are in flight.
        for (int id : {idsOf(client)[0], idsOf(client)[1]}) client.onAcknowledged(id);
        ASSERT_TRUE(waitFor([&] { return parseMark(readAll(mark)) == (Mark{before[1].matchId, 2}); }));
        put(record, newRecord);
        link.recordChanged();
        ASSERT_TRUE(waitFor([&] { return sent(client).size() >= before.size() + expected.size(); }));
        link.stop();
        const auto all = sent(client);
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before.size()), all.end()),
                  expected);
        std::system(("rm -rf " + dir).c_str());
    }
    {
        SCOPED_TRACE("the record replaced at a start, and the program dead before its link sent anything");
        const std::string dir = temp(), record = dir + "/partido.registro", mark = dir + "/resultados.marca";
        put(record, oldRecord);
        std::ofstream(mark) << markText({before[1].matchId, 2});
        {
            KeepingClient client;
            LeagueLink link(client, s, record, mark);
            link.keepUnsent();       // before the match starts, as the program does
            put(record, newRecord);  // the match starts afresh; then the laptop dies
        }
        KeepingClient client;
        LeagueLink link(client, s, record, mark);
        std::string why;
        ASSERT_TRUE(link.start(why));
        client.onConnect(LinkProblem::None);
        ASSERT_TRUE(waitFor([&] { return sent(client).size() >= expected.size(); }));
        EXPECT_EQ(sent(client), expected);
        // Once the broker holds them all, nothing is kept aside any more.
        ASSERT_EQ(::access((dir + "/resultados.pendientes").c_str(), F_OK), 0);
        for (int id : idsOf(client)) client.onAcknowledged(id);
        EXPECT_TRUE(waitFor([&] { return ::access((dir + "/resultados.pendientes").c_str(), F_OK) != 0; }));
        EXPECT_EQ(parseMark(readAll(mark)), (Mark{after.back().matchId, after.back().seq}));
        link.stop();
        std::system(("rm -rf " + dir).c_str());
    }
}
