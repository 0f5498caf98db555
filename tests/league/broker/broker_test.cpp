// The results of three rinks through a real Mosquitto on the loopback: every
// event arrives in order across a broker outage and a crash of a rink, the
// broker's access list keeps each rink to its own topic, and each link
// problem is said once while the match goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "harness.h"
#include "league/record_events.h"

using namespace tabrino;
using namespace tabrino::test;

namespace {

// Finds the first place the quoted key appears in flat JSON text and returns its value without
// quotes; a quoted value runs to the next quote, any other value to the next comma or brace, and a
// missing key gives an empty string. For {"secuencia":12,"tipo":"gol"}, key secuencia gives 12 and
// key tipo gives gol.
std::string field(const std::string& json, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    const auto at = json.find(k);
    if (at == std::string::npos) return {};
    auto b = at + k.size();
    if (json[b] == '"') {
        const auto e = json.find('"', b + 1);
        return json.substr(b + 1, e - b - 1);
    }
    const auto e = json.find_first_of(",}", b);
    return json.substr(b, e - b);
}

// The defaulted equality lets a whole vector of these, as heard from the broker, be compared with
// one built from the rink's own record.
struct Numbered {
    std::string match, seq, kind;
    bool operator==(const Numbered&) const = default;
};

// Writes each event as seq:kind followed by a space, so a failed comparison prints two short,
// readable lists.
std::string show(const std::vector<Numbered>& v) {
    std::string s;
    for (const Numbered& n : v) s += n.seq + ":" + n.kind + " ";
    return s;
}

// What a subscriber that drops repeated numbers keeps; a repeat must be the
// same event as the first time its number came.
std::vector<Numbered> dropRepeats(const std::vector<Heard>& heard, const std::string& topic, int* repeats,
                                  std::string* problem) {
    // first holds the payload first heard for each (match, number) pair; last holds the last
    // number kept for each match.
    std::vector<Numbered> out;
    std::map<std::pair<std::string, long>, std::string> first;
    std::map<std::string, long> last;
    for (const Heard& h : heard) {
        if (h.topic != topic) continue;
        const Numbered n{field(h.payload, "partido"), field(h.payload, "secuencia"), field(h.payload, "tipo")};
        const long seq = std::atol(n.seq.c_str());
        const auto key = std::make_pair(n.match, seq);
        // A number already heard for this match is counted and skipped, and flagged only if its
        // payload differs from the first copy.
        if (auto it = first.find(key); it != first.end()) {
            ++*repeats;
            if (it->second != h.payload) *problem = "secuencia " + n.seq + " repetida con otro contenido";
            continue;
        }
        first[key] = h.payload;
        // Within one match each kept number must follow the one before, so 3 then 5 gives
        // "secuencia 5 tras 3". A match's first number is never checked, and a later problem
        // overwrites an earlier one.
        if (last.count(n.match) && seq != last[n.match] + 1)
            *problem = "secuencia " + n.seq + " tras " + std::to_string(last[n.match]);
        last[n.match] = seq;
        out.push_back(n);
    }
    return out;
}

// Turns the rink's own record into the same text triples the subscriber side builds, so both sides
// compare field by field.
std::vector<Numbered> recorded(const std::string& folder) {
    std::vector<Numbered> out;
    for (const league::NumberedEvent& e : league::readRecordFile(folder + "/partido.registro").events)
        out.push_back({e.matchId, std::to_string(e.seq), league::kindName(e.event.kind)});
    return out;
}

std::string url(int port, const std::string& rink, const char* scheme = "mqtt") {
    return std::string(scheme) + "://localhost:" + std::to_string(port) + "/liga/" + rink;
}

// Defaults to 8 seconds when the variable is unset; text that is not a number makes it 0.
int outageSeconds() {
    const char* s = std::getenv("TABRINO_LEAGUE_OUTAGE_S");
    return s ? std::atoi(s) : 8;
}

}  // namespace

TEST(LeagueBroker, ThreeRinksLoseNothingAcrossAnOutageAndACrash) {
    const std::vector<std::string> names = {"pista1", "pista2", "pista3"};
    Broker broker({{"pista1", "clave1"}, {"pista2", "clave2"}, {"pista3", "clave3"}});
    ASSERT_TRUE(broker.start()) << broker.log();
    Subscriber sub(broker.port(), "tabrino/liga/#", "prueba-eventos");
    ASSERT_TRUE(waitUntil([&] { return sub.subscribed(); }, 10000));

    std::vector<std::unique_ptr<Rink>> rinks;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string folder = tempFolder(names[i]);
        rinks.push_back(
            std::make_unique<Rink>(folder, url(broker.port(), names[i]), names[i], "clave" + std::to_string(i + 1)));
        ASSERT_TRUE(rinks.back()->start());
        // Each rink must report it is connected before the next one starts.
        ASSERT_TRUE(waitUntil([&] { return rinks.back()->count("estado conectado") > 0; }, 10000));
    }
    // Goals alternate, starting with the home side on every call: play(r, 2) gives one home goal
    // and one away goal, while play(r, 1) gives one home goal.
    auto play = [&](Rink& r, int goals) {
        for (int g = 0; g < goals; ++g) {
            ASSERT_TRUE(r.command(g % 2 ? "gol visita" : "gol local"));
            ASSERT_TRUE(r.command("espera 7"));
        }
    };
    for (auto& r : rinks) {
        ASSERT_TRUE(r->command("duracion Sub 9"));
        ASSERT_TRUE(r->command("reloj"));
    }
    for (auto& r : rinks) play(*r, 2);
    // Rebuilds each rink's stream from everything heard so far on every poll, and passes only when
    // all three match their records exactly.
    auto heardAll = [&] {
        for (std::size_t i = 0; i < names.size(); ++i) {
            int repeats = 0;
            std::string problem;
            const auto got = dropRepeats(sub.heard(), "tabrino/liga/" + names[i] + "/eventos", &repeats, &problem);
            if (got != recorded(rinks[i]->folder())) return false;
        }
        return true;
    };
    ASSERT_TRUE(waitUntil(heardAll, 20000));

    // The venue's internet goes; the matches go on, and one rink's laptop
    // dies and is started again (it takes its match back from the record).
    broker.stop();
    for (auto& r : rinks) play(*r, 2);
    // The restarted rink must take its match back from its record, so its numbering continues
    // without a gap.
    rinks[1]->kill();
    ASSERT_TRUE(rinks[1]->start());
    play(*rinks[1], 1);
    std::this_thread::sleep_for(std::chrono::seconds(outageSeconds()));  // the outage itself
    for (auto& r : rinks) play(*r, 1);
    ASSERT_TRUE(broker.start()) << broker.log();
    for (auto& r : rinks) play(*r, 1);

    EXPECT_TRUE(waitUntil(heardAll, 30000));
    for (std::size_t i = 0; i < names.size(); ++i) {
        int repeats = 0;
        std::string problem;
        const auto got = dropRepeats(sub.heard(), "tabrino/liga/" + names[i] + "/eventos", &repeats, &problem);
        const auto want = recorded(rinks[i]->folder());
        EXPECT_EQ(show(got), show(want)) << names[i];
        EXPECT_EQ(problem, "") << names[i];
        // Goals played: 2 before, 2 (+1 after the crash) during, 2 after.
        int goals = 0;
        for (const Numbered& n : got) goals += n.kind == "gol";
        // The second rink plays one more goal (play 2, 2, 1, 1, 1) than the others (play 2, 2, 1,
        // 1).
        EXPECT_EQ(goals, i == 1 ? 7 : 6) << names[i];
    }

    // A page opened now is given each board as it is, score and all.
    Subscriber late(broker.port(), "tabrino/liga/+/estado", "prueba-tarde");
    // This subscriber joins only now, so whatever it hears must come from messages the broker kept
    // for each rink.
    ASSERT_TRUE(waitUntil([&] { return late.heard().size() >= names.size(); }, 10000));
    for (const Heard& h : late.heard()) {
        EXPECT_TRUE(h.retained) << h.topic;
        const bool second = h.topic.find("pista2") != std::string::npos;
        const std::string board = h.payload.substr(h.payload.find("\"tablero\""));
        // Counting sides from each call of play: the home side has 2+... wait, per call the home
        // side scores 1+1+1+1 = 4 and the away side 1+1 = 2; the second rink's extra home goal
        // makes 5.
        EXPECT_NE(board.find(second ? "\"goles\":\"5\"" : "\"goles\":\"4\""), std::string::npos) << board;
        EXPECT_NE(board.find("\"goles\":\"2\""), std::string::npos) << board;
    }
    for (auto& r : rinks) EXPECT_TRUE(r->finish());
}

// The laptop dies during an outage and the match is not taken back: a new
// record begins. What the broker never held of the old one still reaches
// it, first, in order, under the old match, and then the new match.
TEST(LeagueBroker, ANewRecordAtAStartKeepsWhatTheBrokerNeverHeld) {
    Broker broker(std::vector<BrokerUser>{{"pista1", "clave1"}});
    ASSERT_TRUE(broker.start()) << broker.log();
    Subscriber sub(broker.port(), "tabrino/liga/pista1/eventos", "prueba-nuevo");
    ASSERT_TRUE(waitUntil([&] { return sub.subscribed(); }, 10000));
    const std::string folder = tempFolder("nuevo");
    Rink rink(folder, url(broker.port(), "pista1"), "pista1", "clave1");
    ASSERT_TRUE(rink.start());
    for (const char* c : {"duracion Sub 9", "reloj", "espera 3", "gol local"}) ASSERT_TRUE(rink.command(c));
    auto heard = [&] {
        int repeats = 0;
        std::string problem;
        return dropRepeats(sub.heard(), "tabrino/liga/pista1/eventos", &repeats, &problem);
    };
    ASSERT_TRUE(waitUntil([&] { return heard() == recorded(folder); }, 20000));

    broker.stop();
    for (const char* c : {"espera 5", "gol visita", "espera 5", "gol local"}) ASSERT_TRUE(rink.command(c));
    // Captured before the kill, because after a new start the record file holds only the new
    // match.
    const auto before = recorded(folder);
    rink.kill();
    rink.newMatch = true;
    ASSERT_TRUE(rink.start());
    for (const char* c : {"duracion Sub 9", "reloj", "espera 2", "gol visita"}) ASSERT_TRUE(rink.command(c));
    const auto after = recorded(folder);
    ASSERT_FALSE(after.empty());
    ASSERT_NE(after.front().match, before.front().match) << "a new record";
    ASSERT_TRUE(broker.start()) << broker.log();

    auto want = before;
    want.insert(want.end(), after.begin(), after.end());
    // Waits for the count only, so a wrong order or content still fails below with both lists
    // shown.
    EXPECT_TRUE(waitUntil([&] { return heard().size() >= want.size(); }, 30000));
    int repeats = 0;
    std::string problem;
    const auto got = dropRepeats(sub.heard(), "tabrino/liga/pista1/eventos", &repeats, &problem);
    EXPECT_EQ(show(got), show(want));
    // show leaves out the match id; this comparison checks that each event arrives under its own
    // match.
    EXPECT_TRUE(got == want) << "each under its own match";
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(rink.finish());
}

TEST(LeagueBroker, ARinkWritesOnlyUnderItsOwnTopic) {
    Broker broker({{"pista1", "clave1"}, {"pista2", "clave2"}});
    ASSERT_TRUE(broker.start());
    Subscriber sub(broker.port(), "tabrino/#", "prueba-acl");
    ASSERT_TRUE(waitUntil([&] { return sub.subscribed(); }, 10000));
    // pista1's login, set up as if it were pista2.
    Rink impostor(tempFolder("impostor"), url(broker.port(), "pista2"), "pista1", "clave1");
    Rink honest(tempFolder("honesta"), url(broker.port(), "pista1"), "pista1", "clave1");
    ASSERT_TRUE(impostor.start());
    ASSERT_TRUE(impostor.command("gol local"));
    // The broker acknowledges what it throws away; once it has, anything
    // let through would already be on its way.
    ASSERT_TRUE(waitUntil([&] { return !readFileText(impostor.folder() + "/resultados.marca").empty(); }, 15000));
    ASSERT_TRUE(impostor.finish());
    // The honest rink starts only after the impostor has finished, so anything heard under pista1
    // comes from it.
    ASSERT_TRUE(honest.start());
    ASSERT_TRUE(honest.command("gol local"));
    // Counts messages whose topic holds the rink's name between slashes.
    auto heardOn = [&](const std::string& rink) {
        int n = 0;
        for (const Heard& h : sub.heard()) n += h.topic.find("/" + rink + "/") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(waitUntil([&] { return heardOn("pista1") > 0; }, 15000));
    EXPECT_TRUE(honest.finish());
    EXPECT_EQ(heardOn("pista2"), 0);
    // The denied client is named after the rink in the url, not after the login.
    EXPECT_NE(broker.log().find("Denied PUBLISH from tabrino-liga-pista2"), std::string::npos);
}

TEST(LeagueBroker, EachLinkProblemIsSaidOnceWhileTheMatchGoesOn) {
    Broker broker(std::vector<BrokerUser>{{"pista1", "clave1"}});
    ASSERT_TRUE(broker.start());
    // A certificate file next to the broker's CA file, used as a CA the broker's certificate does
    // not match.
    const std::string otherCa = broker.caFile().substr(0, broker.caFile().rfind('/')) + "/other.crt";
    const struct {
        const char* name;
        std::string url, password, ca;
        const char* words;  // nullptr: it connects
    } cases[] = {
        {"wrong password", url(broker.port(), "pista1"), "mala", "", "rechazó el usuario o la clave"},
        {"nobody listening", url(freePort(), "pista1"), "clave1", "", "No se puede llegar"},
        {"untrusted certificate", url(broker.tlsPort(), "pista1", "mqtts"), "clave1", otherCa, "conexión segura (TLS)"},
        {"plain link to the secure port", url(broker.tlsPort(), "pista1"), "clave1", "", "No se puede llegar"},
        {"trusted certificate", url(broker.tlsPort(), "pista1", "mqtts"), "clave1", broker.caFile(), nullptr},
    };
    for (const auto& c : cases) {
        Rink r(tempFolder("problema"), c.url, "pista1", c.password, c.ca, 1500);
        ASSERT_TRUE(r.start()) << c.name;
        if (c.words) {
            // Waits for the first problem line; then every line starting with "problema" must name
            // the expected cause.
            ASSERT_TRUE(waitUntil([&] { return r.count("problema") > 0; }, 15000)) << c.name;
            for (const std::string& l : r.output()) {
                if (l.rfind("problema", 0) != 0) continue;
                EXPECT_NE(l.find(c.words), std::string::npos) << c.name << ": " << l;
            }
        } else {
            // With the trusted CA the link must connect, and no problem line should appear.
            EXPECT_TRUE(waitUntil([&] { return r.count("estado conectado") > 0; }, 15000)) << c.name;
        }
        // The match goes on meanwhile, and the link keeps trying without
        // saying it again.
        ASSERT_TRUE(r.command("reloj")) << c.name;
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(r.command("espera 1")) << c.name;
        ASSERT_TRUE(r.command("gol local")) << c.name;
        std::this_thread::sleep_for(std::chrono::seconds(3));
        // After about four seconds of match time plus three more, still exactly one problem line
        // shows that retries stay quiet.
        EXPECT_EQ(r.count("problema"), c.words ? 1 : 0) << c.name;
        EXPECT_TRUE(r.finish()) << c.name;
    }
}
