// Results through a real Mosquitto on the loopback.
//
// 1. Event to subscriber: 100 rinks publish at once, each from its own match
//    record through its own link and client (the program's core without
//    windows), and one subscriber hears every event. Each round every rink
//    writes one goal to its record and notes it; the time runs from the
//    note to the subscriber's callback. Median and 99th percentile.
// 2. What a game-clock tick costs the operator's thread with the results
//    on against off: the same program, record and all, with and without the
//    link's notes and the board built for it (the real program builds the
//    board once per batch of changes, as here once per tick).
// 3. What the link's own thread spends reading a whole match's record again
//    after a change (it does so after every change, off the match's thread).
//
//   tabrino-league-bench [rinks] [rounds]
#include <mosquitto.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "assembly/assembly.h"
#include "feed/public_state.h"
#include "harness.h"
#include "league/league_link.h"
#include "league/mosquitto/mosquitto_client.h"
#include "league/record_events.h"
#include "league/record_follower.h"
#include "match_moves.h"
#include "platform/fake/fakes.h"
#include "record/file_storage.h"
#include "record/journal.h"
#include "record/recorder.h"
#include "script/drive.h"

using namespace tabrino;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

std::string load() {
    std::string s = test::readFileText("/proc/loadavg");
    return s.substr(0, s.find(' ', s.find(' ', s.find(' ') + 1) + 1));
}

struct Arrivals {
    std::mutex lock;
    std::map<std::pair<int, int>, Clock::time_point> at;  // (rink, sequence) -> first arrival
};

void heard(mosquitto*, void* self, const mosquitto_message* m) {
    const auto now = Clock::now();
    auto* a = static_cast<Arrivals*>(self);
    const std::string topic = m->topic, payload(static_cast<const char*>(m->payload), m->payloadlen);
    const int rink = std::atoi(topic.c_str() + topic.find("/r") + 2);
    const auto s = payload.find("\"secuencia\":");
    const int seq = std::atoi(payload.c_str() + s + 12);
    std::lock_guard<std::mutex> l(a->lock);
    a->at.emplace(std::make_pair(rink, seq), now);
}

void latency(int rinks, int rounds) {
    std::vector<test::BrokerUser> users;
    for (int r = 0; r < rinks; ++r) users.push_back({"r" + std::to_string(r), "c"});
    test::Broker broker(users);
    if (!broker.start()) {
        std::printf("the broker did not start\n");
        return;
    }
    Arrivals arrivals;
    mosquitto_lib_init();
    mosquitto* sub = mosquitto_new("bench-sub", true, &arrivals);
    mosquitto_username_pw_set(sub, "resultados", "resultados");
    mosquitto_message_callback_set(sub, &heard);
    mosquitto_connect(sub, "127.0.0.1", broker.port(), 30);
    mosquitto_subscribe(sub, nullptr, "tabrino/bench/+/eventos", 1);
    mosquitto_loop_start(sub);

    const std::string dir = test::tempFolder("league-bench");
    struct Rink {
        std::string record;
        league::MosquittoClient client;
        std::unique_ptr<league::LeagueLink> link;
        std::atomic<bool> online{false};
    };
    std::vector<std::unique_ptr<Rink>> all;
    const std::int64_t wall = 1710007200000;
    for (int r = 0; r < rinks; ++r) {
        auto k = std::make_unique<Rink>();
        k->record = dir + "/r" + std::to_string(r) + ".registro";
        test::writeFileText(k->record, record::header() + record::encode({"estado",
                                                                          wall,
                                                                          "",
                                                                          "1",
                                                                          "25:00",
                                                                          {{"Form1.gollocal.text", "", "0"},
                                                                           {"Form1.golvisita.text", "", "0"},
                                                                           {"partido", "", "en curso"}}}));
        league::BrokerSettings s;
        s.host = "127.0.0.1";
        s.port = broker.port();
        s.user = "r" + std::to_string(r);
        s.password = "c";
        s.competition = "bench";
        s.rink = s.user;
        k->link = std::make_unique<league::LeagueLink>(k->client, s, k->record, dir + "/" + s.rink + ".marca");
        Rink* raw = k.get();
        k->link->onStatus = [raw](league::LinkStatus st) { raw->online = st == league::LinkStatus::Online; };
        std::string why;
        k->link->start(why);
        all.push_back(std::move(k));
    }
    test::waitUntil([&] { return std::all_of(all.begin(), all.end(), [](const auto& k) { return k->online.load(); }); },
                    30000);

    std::vector<double> samples;
    std::map<std::pair<int, int>, Clock::time_point> noted;
    for (int round = 1; round <= rounds; ++round) {
        for (int r = 0; r < rinks; ++r) {
            std::ofstream(all[r]->record, std::ios::app)
                << record::encode({"accion",
                                   wall + round * 1000,
                                   "Form1.gollocal.Click",
                                   "1",
                                   "20:00",
                                   {{"Form1.gollocal.text", std::to_string(round - 1), std::to_string(round)}}});
            noted[{r, round}] = Clock::now();
            all[r]->link->recordChanged();
            all[r]->link->boardChanged("{\"version\":" + std::to_string(round) + ",\"listo\":true}");
        }
        test::waitUntil(
            [&] {
                std::lock_guard<std::mutex> l(arrivals.lock);
                return arrivals.at.size() >= static_cast<std::size_t>(rinks * round);
            },
            20000);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // rounds apart, as goals are
    }
    int lost = 0;
    {
        std::lock_guard<std::mutex> l(arrivals.lock);
        for (const auto& [key, t0] : noted) {
            auto it = arrivals.at.find(key);
            if (it == arrivals.at.end())
                ++lost;
            else
                samples.push_back(ms(it->second - t0));
        }
    }
    std::printf(
        "event to subscriber, %d rinks at once, %d rounds: median %.1f ms, p99 %.1f ms, max %.1f ms"
        " (%zu events, %d missing; load %s)\n",
        rinks, rounds, percentile(samples, 0.5), percentile(samples, 0.99), percentile(samples, 1.0), samples.size(),
        lost, load().c_str());
    for (auto& k : all) k->link->stop();
    mosquitto_disconnect(sub);
    mosquitto_loop_stop(sub, true);
    mosquitto_destroy(sub);
    test::run("rm -rf " + dir);
}

// One program with its record; `on`: the results link's part of each tick.
double tickCost(bool on, int port, int ticks, std::string* recordPath) {
    const std::string dir = test::tempFolder("league-tick");
    FakeServices fake;
    Program p{fake.services(), matchBlueprint()};
    p.start();
    record::FileStorage storage(dir);
    record::Recorder recorder(p, storage);
    recorder.begin();
    PublicState board(p);
    league::MosquittoClient client;
    league::BrokerSettings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.user = "r0";
    s.password = "c";
    s.competition = "bench";
    s.rink = "tick";
    league::LeagueLink link(client, s, storage.path(), dir + "/marca");
    std::string why;
    if (on) link.start(why);
    bench::startClock(p, "99");
    std::vector<double> each;
    for (int t = 0; t < ticks; ++t) {
        if (t % 3000 == 2999) p.form1()["a"].setText("99");  // the clock never reaches zero
        const auto t0 = Clock::now();
        fake.clock.now += 1000;
        p.runDueTimers();
        if (on) {
            link.recordChanged();
            if (board.stale()) link.boardChanged(board.json());
        }
        each.push_back(ms(Clock::now() - t0) * 1000);
    }
    storage.flush();
    if (recordPath) *recordPath = storage.path();
    std::printf("  tick, results %-3s: median %.1f us, p99 %.1f us\n", on ? "on" : "off", percentile(each, 0.5),
                percentile(each, 0.99));
    link.stop();
    return percentile(each, 0.5);
}

// CPU time of this thread, to the nanosecond.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// What the link's thread spends on the record after each change late in a
// long match: the record written up to its last `changes` entries, then one
// entry appended at a time. Before: the whole record read again, as the
// link did; after: the follower reading what was appended.
void recordCost(const std::string& path, int changes) {
    const std::string whole = test::readFileText(path);
    std::vector<std::size_t> ends;  // where each line ends
    for (std::size_t at = whole.find('\n'); at != std::string::npos; at = whole.find('\n', at + 1))
        ends.push_back(at + 1);
    changes = std::min<int>(changes, static_cast<int>(ends.size()) - 2);
    const std::string copy = path + ".seguido";
    std::size_t upTo = ends[ends.size() - static_cast<std::size_t>(changes) - 1];
    test::writeFileText(copy, whole.substr(0, upTo));
    league::RecordFollower follower(copy);
    follower.look();
    std::vector<double> before, after, bytes;
    std::size_t events = 0;
    for (std::size_t i = ends.size() - static_cast<std::size_t>(changes); i < ends.size(); ++i) {
        {
            std::ofstream out(copy, std::ios::binary | std::ios::app);
            out << whole.substr(upTo, ends[i] - upTo);
        }
        upTo = ends[i];
        const long long read0 = follower.bytesRead();
        double c0 = threadCpuMs();
        follower.look();
        after.push_back((threadCpuMs() - c0) * 1000);
        bytes.push_back(static_cast<double>(follower.bytesRead() - read0));
        c0 = threadCpuMs();
        events = league::readRecordFile(copy).events.size();
        before.push_back((threadCpuMs() - c0) * 1000);
    }
    if (follower.events().size() != events)
        std::printf("  the follower read %zu events, a whole read %zu!\n", follower.events().size(), events);
    std::printf("the link's thread after each of the last %d changes of a %zu-byte record (%zu events), CPU (%s):\n",
                changes, whole.size(), events, load().c_str());
    std::printf("  before, the whole record read again: median %.0f us, p99 %.0f us\n", percentile(before, 0.5),
                percentile(before, 0.99));
    std::printf("  after, only what was appended: median %.0f us, p99 %.0f us (median %.0f bytes read)\n",
                percentile(after, 0.5), percentile(after, 0.99), percentile(bytes, 0.5));
    std::remove(copy.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // --record: only the record's cost to the link's thread (no broker needed).
    if (argc > 1 && std::string(argv[1]) == "--record") {
        std::string path;
        std::printf("a game-clock tick on the operator's thread (%s):\n", load().c_str());
        tickCost(false, 1, 3000, &path);
        recordCost(path, 200);
        return 0;
    }
    const int rinks = argc > 1 ? std::atoi(argv[1]) : 100;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 30;
    latency(rinks, rounds);

    test::Broker broker(std::vector<test::BrokerUser>{{"r0", "c"}});
    broker.start();
    std::printf("a game-clock tick on the operator's thread (%s):\n", load().c_str());
    std::string path;
    tickCost(false, broker.port(), 3000, nullptr);
    tickCost(true, broker.port(), 3000, &path);
    recordCost(path, 200);
    return 0;
}
