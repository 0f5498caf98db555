// The real program, without a screen (offscreen): with no broker set it
// makes nothing of the league's link; with one set in the user's file it
// connects, says it is online and leaves its last will when it dies.
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "harness.h"

using namespace tabrino::test;

namespace {

// Asks the feed for its state: once it answers, the zero timers queued at
// start-up (the feed's, then the league's) have run.
bool feedAnswers(int port) {
    // Makes one HTTP request to the feed on the loopback. It counts as answered when the reply
    // starts with HTTP/1.1; the status code is not checked.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    const char req[] = "GET /estado.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ok = ok && ::write(s, req, sizeof req - 1) == static_cast<ssize_t>(sizeof req - 1);
    char buf[64] = {};
    // A single read of up to 63 bytes is enough to see the start of the status line.
    ok = ok && ::read(s, buf, sizeof buf - 1) > 0 && std::string(buf).rfind("HTTP/1.1", 0) == 0;
    ::close(s);
    return ok;
}

// Lists the kernel names of every thread of pid, with the trailing newline removed.
std::vector<std::string> threadNames(pid_t pid) {
    std::vector<std::string> out;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = ::opendir(tasks.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') {
                std::string name = readFileText(tasks + "/" + e->d_name + "/comm");
                if (!name.empty() && name.back() == '\n') name.pop_back();
                out.push_back(name);
            }
        ::closedir(d);
    }
    return out;
}

// TCP sockets of the process with a remote end, except those accepted on `serving`.
int outgoingSockets(pid_t pid, int serving) {
    // First collects the socket inodes behind the process's descriptors: a link target of
    // socket:[12345] gives "12345".
    std::set<std::string> mine;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* d = ::opendir(fds.c_str())) {
        while (dirent* e = ::readdir(d)) {
            char target[128] = {};
            if (::readlink((fds + "/" + e->d_name).c_str(), target, sizeof target - 1) > 0 &&
                std::string(target).rfind("socket:[", 0) == 0)
                mine.insert(std::string(target).substr(8, std::string(target).size() - 9));
        }
        ::closedir(d);
    }
    int n = 0;
    // Then scans the process's IPv4 and IPv6 TCP tables; the first line of each is a header.
    for (const char* table : {"/net/tcp", "/net/tcp6"}) {
        std::istringstream in(readFileText("/proc/" + std::to_string(pid) + table));
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string sl, local, remote, st, q, tr, rt, uid, to, inode;
            // The fields are slot, local and remote address:port, state, queues, timer,
            // retransmits, uid, timeout and inode.
            f >> sl >> local >> remote >> st >> q >> tr >> rt >> uid >> to >> inode;
            const int localPort = std::stoi(local.substr(local.find(':') + 1), nullptr, 16);
            const int remotePort = std::stoi(remote.substr(remote.find(':') + 1), nullptr, 16);
            // Ports are hexadecimal, so a local "0100007F:1F90" is port 8080. A socket counts when
            // it is this process's, has a remote port (listening sockets show 0), and is not on
            // the feed's port.
            if (mine.count(inode) && remotePort != 0 && localPort != serving) ++n;
        }
    }
    return n;
}

// One run of the real program in its own temporary home. Destruction kills it and removes the
// folder.
struct Program {
    std::string home = tempFolder("programa");
    int feedPort = freePort();
    pid_t pid = -1;

    void start(const std::vector<std::string>& extra = {}) {
        pid = ::fork();
        if (pid == 0) {
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
            std::vector<std::string> args = {TABRINO_PROGRAM, "--feed", std::to_string(feedPort)};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // The program's stderr goes to salida.txt so that tests can read what it printed.
            std::freopen((home + "/salida.txt").c_str(), "w", stderr);
            ::execv(TABRINO_PROGRAM, argv.data());
            ::_exit(127);
        }
    }
    bool up() {
        // Waits up to 30 s for the feed to answer, by which time the start-up timers have run.
        return waitUntil([&] { return feedAnswers(feedPort); }, 30000);
    }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Program() {
        kill();
        run("rm -rf " + home);
    }
};

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

// With no settings file, the program must have no "resultados" thread, no thread named after
// mosquitto and no outgoing TCP socket. It must also not create the settings or mark file.
TEST(LeagueProgram, WithNoBrokerSetNothingIsMade) {
    Program p;
    p.start();
    ASSERT_TRUE(p.up());
    const auto threads = threadNames(p.pid);
    EXPECT_FALSE(has(threads, "resultados")) << "the link's thread";
    for (const std::string& t : threads) EXPECT_EQ(t.find("mosquitto"), std::string::npos) << t;
    EXPECT_EQ(outgoingSockets(p.pid, p.feedPort), 0);
    struct stat st {};
    EXPECT_NE(::stat((p.home + "/config/tabrino/resultados.conf").c_str(), &st), 0) << "no settings file";
    EXPECT_NE(::stat((p.home + "/data/tabrino/resultados.marca").c_str(), &st), 0) << "no mark file";
}

// `--broker URL` goes over the file, switched off there, its login kept.
TEST(LeagueProgram, TheCommandLineBrokerGoesOverTheFile) {
    Broker broker(std::vector<BrokerUser>{{"pista7", "clave7"}});
    ASSERT_TRUE(broker.start());
    Subscriber sub(broker.port(), "tabrino/copa/pista7/conexion", "prueba-orden");
    ASSERT_TRUE(waitUntil([&] { return sub.subscribed(); }, 10000));
    Program p;
    ::mkdir((p.home + "/config").c_str(), 0700);
    ::mkdir((p.home + "/config/tabrino").c_str(), 0700);
    // The file names another server and has publishing off; only its login is used with the
    // command-line broker.
    writeFileText(p.home + "/config/tabrino/resultados.conf",
                  "servidor = otro.example\nusuario = pista7\nclave = clave7\npublicar = no\n");
    // Only the command-line URL points at the test broker, and its path gives copa and pista7,
    // matching the topic the subscriber listens on.
    p.start({"--broker", "mqtt://127.0.0.1:" + std::to_string(broker.port()) + "/copa/pista7"});
    ASSERT_TRUE(p.up()) << readFileText(p.home + "/salida.txt");
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto all = sub.heard();
            return !all.empty() && all.back().payload == "en línea";
        },
        15000));
}

TEST(LeagueProgram, SetInTheUsersFileItConnectsAndLeavesItsWillWhenKilled) {
    Broker broker(std::vector<BrokerUser>{{"pista7", "clave7"}});
    ASSERT_TRUE(broker.start());
    // The # wildcard hears every topic under this rink, both conexion and estado.
    Subscriber sub(broker.port(), "tabrino/copa/pista7/#", "prueba-programa");
    ASSERT_TRUE(waitUntil([&] { return sub.subscribed(); }, 10000));
    Program p;
    ::mkdir((p.home + "/config").c_str(), 0700);
    ::mkdir((p.home + "/config/tabrino").c_str(), 0700);
    // A complete setting in the user's file and no command-line option; publishing is not switched
    // off here.
    writeFileText(p.home + "/config/tabrino/resultados.conf",
                  "servidor = 127.0.0.1\npuerto = " + std::to_string(broker.port()) +
                      "\nusuario = pista7\nclave = clave7\ncompeticion = copa\npista = pista7\n");
    p.start();
    ASSERT_TRUE(p.up());
    // True if any message so far on that topic contains the words, not only the latest.
    auto heard = [&](const std::string& topic, const std::string& words) {
        for (const Heard& h : sub.heard())
            if (h.topic == topic && h.payload.find(words) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { return heard("tabrino/copa/pista7/conexion", "en línea"); }, 15000));
    EXPECT_TRUE(waitUntil([&] { return heard("tabrino/copa/pista7/estado", "\"listo\":true"); }, 15000));
    EXPECT_TRUE(has(threadNames(p.pid), "resultados"));
    // SIGKILL gives the program no chance to say goodbye, so the later "sin conexión" has to come
    // from the will the broker holds.
    p.kill();
    EXPECT_TRUE(waitUntil([&] { return heard("tabrino/copa/pista7/conexion", "sin conexión"); }, 30000));
    // The password stays in the user's file only.
    const std::string record = readFileText(p.home + "/data/tabrino/partido.registro");
    // Neither the match record nor the program's stderr may contain the password.
    EXPECT_EQ(record.find("clave7"), std::string::npos);
    EXPECT_EQ(readFileText(p.home + "/salida.txt").find("clave7"), std::string::npos);
}
