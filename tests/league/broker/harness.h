#pragma once
// A real Mosquitto on the loopback with its own configuration in a
// temporary folder, the rinks as child processes, and a subscriber that
// keeps every message it hears. Everything waits on what it expects, with
// generous limits.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace tabrino::test {

std::string tempFolder(const std::string& label);
int freePort();
bool portOpen(int port);
// Polls `done` until it holds or `limitMs` passes.
bool waitUntil(const std::function<bool()>& done, int limitMs);
std::string readFileText(const std::string& path);
void writeFileText(const std::string& path, const std::string& text);
// Runs a command line; its exit status.
int run(const std::string& command);

struct BrokerUser {
    std::string name, password;
};

class Broker {
public:
    // Rinks log in as their rink's name and may write only under their own
    // rink; "resultados" reads everything. With `websockets`, a second listener
    // serves `httpDir` and MQTT over WebSockets.
    explicit Broker(std::vector<BrokerUser> users, const char* httpDir = nullptr);
    ~Broker();
    bool start();
    void stop();  // as a service manager would: SIGTERM, then wait
    int port() const { return port_; }
    int tlsPort() const { return tlsPort_; }
    int webPort() const { return webPort_; }
    const std::string& caFile() const { return ca_; }
    // The broker's log so far.
    std::string log() const;

private:
    std::string dir_, ca_;
    int port_ = 0, tlsPort_ = 0, webPort_ = 0;
    pid_t pid_ = -1;
};

struct Heard {
    std::string topic, payload;
    bool retained = false;
};

class Subscriber {
public:
    // A lasting session (clean session off): what arrives while it is away
    // from a restarted broker is kept for it.
    Subscriber(int port, const std::string& filter, const std::string& clientId, const std::string& user = "resultados",
               const std::string& password = "resultados");
    ~Subscriber();
    std::vector<Heard> heard();
    bool subscribed() const { return subscribed_; }

private:
    static void onConnect(mosquitto*, void*, int);
    static void onMessage(mosquitto*, void*, const mosquitto_message*);
    static void onSubscribe(mosquitto*, void*, int, int, const int*);
    mosquitto* m_ = nullptr;
    std::string filter_;
    std::mutex lock_;
    std::vector<Heard> heard_;
    bool subscribed_ = false;
};

// A rink program with a pipe to its commands and its output kept.
class Rink {
public:
    Rink(std::string folder, std::string url, std::string user, std::string password, std::string ca = {},
         int unreachableMs = 3000);
    ~Rink();
    bool start();
    // Sends a command and waits for it to be done.
    bool command(const std::string& line, int limitMs = 20000);
    void kill();    // SIGKILL, as a crash
    bool finish();  // "fin" and a clean exit
    std::vector<std::string> output();
    int count(const std::string& prefix);
    const std::string& folder() const { return folder_; }
    // The next start does not take back a match left on the board: a new record.
    bool newMatch = false;

private:
    void readAvailable();
    std::string folder_, url_, user_, password_, ca_;
    int unreachableMs_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    int done_ = 0;
    std::string partial_;
    std::vector<std::string> lines_;
};

}  // namespace tabrino::test
