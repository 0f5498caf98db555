// The link's own thread against a client that keeps what it is handed: the
// board goes at most a few times a second with the last change always
// sent, and the board goes before the backlog when a link comes up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "league/league_link.h"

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
    const auto dir =
        std::filesystem::temp_directory_path() / ("tabrino-enlace-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir.string();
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
    std::filesystem::remove_all(dir);
}
