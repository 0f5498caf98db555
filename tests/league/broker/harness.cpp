/*
 * Provides the helpers for the league link tests: file and socket utilities, a real Mosquitto
 * broker run from a generated configuration, an MQTT subscriber that records what it hears, and
 * rink programs driven over pipes. Broker builds its whole setup in a temporary folder when it is
 * constructed: certificates, password file, access lists and config. It only forks mosquitto in
 * start, and stop or the destructor ends it. Subscriber connects and subscribes on libmosquitto's
 * own thread, so heard() guards the shared list with a mutex. Rink writes command lines to the
 * child's stdin and matches its "hecho N" answers, numbered per run, against lines read without
 * blocking from its stdout.
 */
#include "harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef TABRINO_LEAGUE_RINK
#error "the rink program's path is given by the build"
#endif

namespace tabrino::test {

// mkdtemp replaces XXXXXX in place and creates the folder for its owner only; if it fails, the
// result is an empty string.
std::string tempFolder(const std::string& label) {
    std::string t = "/tmp/tabrino-" + label + "-XXXXXX";
    return ::mkdtemp(t.data()) ? t : std::string();
}

// Binding to port 0 lets the kernel pick an unused loopback port, which getsockname reads back.
// The socket is closed before the caller uses the number.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// True once something accepts a connection on the loopback port; start uses it to tell that the
// broker is listening.
bool portOpen(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// `done` is checked first, so this returns at once if it already holds, and otherwise every 20 ms.
// It sleeps without running any event loop.
bool waitUntil(const std::function<bool()>& done, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A missing or unreadable file reads as an empty string.
std::string readFileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream all;
    if (f) all << f.rdbuf();
    return all.str();
}

void writeFileText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int run(const std::string& command) { return std::system(command.c_str()); }

// ---- Broker

Broker::Broker(std::vector<BrokerUser> users, const char* httpDir) : dir_(tempFolder("broker")) {
    port_ = freePort();
    tlsPort_ = freePort();
    // All three ports are chosen up front, but the websocket one is only listened on when httpDir
    // is given.
    webPort_ = freePort();
    ca_ = dir_ + "/ca.crt";
    const std::string d = dir_;
    // A certificate authority of the test's own, and a broker certificate for the loopback.
    writeFileText(d + "/san.ext", "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    run("cd " + d +
        " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.crt"
        " -days 2 -subj /CN=TabrinoPruebaCA 2>/dev/null"
        " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key"
        " -out server.csr -subj /CN=localhost 2>/dev/null"
        " && openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out server.crt -days 2"
        " -extfile san.ext 2>/dev/null"
        " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout other.key"
        " -out other.crt -days 2 -subj /CN=OtraCA 2>/dev/null");
    // The reader login that Subscriber defaults to is added to every broker.
    users.push_back({"resultados", "resultados"});
    bool first = true;
    for (const BrokerUser& u : users) {
        // The -c flag goes only with the first user and creates the password file; later users are
        // added to that file.
        run("mosquitto_passwd " + std::string(first ? "-c " : "") + "-b " + d + "/passwd " + u.name + " " + u.password);
        first = false;
    }
    // The access lists a federation is given, as they are shipped.
    writeFileText(d + "/acl", readFileText(TABRINO_DOCS_MOSQUITTO "/tabrino.acl"));
    writeFileText(d + "/acl_public", readFileText(TABRINO_DOCS_MOSQUITTO "/tabrino-publico.acl"));
    ::mkdir((d + "/data").c_str(), 0700);
    std::ostringstream c;
    c << "per_listener_settings true\nuser root\npersistence true\npersistence_location " << d << "/data/\n"
      << "log_dest file " << d << "/mosquitto.log\nlog_type all\n"
      << "listener " << port_ << " 127.0.0.1\nallow_anonymous false\npassword_file " << d << "/passwd\nacl_file " << d
      << "/acl\n"
      << "listener " << tlsPort_ << " 127.0.0.1\nallow_anonymous false\npassword_file " << d << "/passwd\nacl_file "
      << d << "/acl\ncafile " << d << "/ca.crt\ncertfile " << d << "/server.crt\nkeyfile " << d << "/server.key\n";
    // The websocket listener lets anonymous clients in, but only under the public ACL.
    if (httpDir)
        c << "listener " << webPort_ << " 127.0.0.1\nprotocol websockets\nhttp_dir " << httpDir
          << "\nallow_anonymous true\nacl_file " << d << "/acl_public\n";
    writeFileText(d + "/mosquitto.conf", c.str());
}

Broker::~Broker() {
    stop();
    // Setting TABRINO_KEEP_BROKER keeps the folder, with its log and config, after the test.
    if (!dir_.empty() && !std::getenv("TABRINO_KEEP_BROKER")) run("rm -rf " + dir_);
}

bool Broker::start() {
    // Calling start while the broker already runs does nothing.
    if (pid_ > 0) return true;
    pid_ = ::fork();
    // The child silences stdout and stderr. If mosquitto cannot be executed, the child exits with
    // 127, and start only sees that as the ports never opening.
    if (pid_ == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("mosquitto", "mosquitto", "-c", (dir_ + "/mosquitto.conf").c_str(), nullptr);
        ::_exit(127);
    }
    // The broker counts as ready when both the plain and TLS listeners accept connections within
    // 15 s.
    return waitUntil([&] { return portOpen(port_) && portOpen(tlsPort_); }, 15000);
}

void Broker::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    // Reset, so a second stop, or the destructor's, does nothing.
    pid_ = -1;
}

std::string Broker::log() const { return readFileText(dir_ + "/mosquitto.log"); }

// ---- Subscriber

Subscriber::Subscriber(int port, const std::string& filter, const std::string& clientId, const std::string& user,
                       const std::string& password)
    : filter_(filter) {
    mosquitto_lib_init();
    // Clean session off, with a fixed client id, has the broker keep the session and its QoS 1
    // messages across reconnects. `this` is the userdata handed back to every callback.
    m_ = mosquitto_new(clientId.c_str(), false, this);
    mosquitto_int_option(m_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_username_pw_set(m_, user.c_str(), password.c_str());
    mosquitto_connect_callback_set(m_, &Subscriber::onConnect);
    mosquitto_message_callback_set(m_, &Subscriber::onMessage);
    mosquitto_subscribe_callback_set(m_, &Subscriber::onSubscribe);
    // Retries every second, with no backoff, whenever the connection drops, for example across a
    // broker restart.
    mosquitto_reconnect_delay_set(m_, 1, 1, false);
    mosquitto_connect_async(m_, "127.0.0.1", port, 10);
    // The network loop and all callbacks below run on libmosquitto's own thread.
    mosquitto_loop_start(m_);
}

Subscriber::~Subscriber() {
    mosquitto_disconnect(m_);
    mosquitto_loop_stop(m_, true);
    mosquitto_destroy(m_);
}

// Returns a copy taken under the lock, so callers can iterate while messages keep arriving.
std::vector<Heard> Subscriber::heard() {
    std::lock_guard<std::mutex> l(lock_);
    return heard_;
}

void Subscriber::onConnect(mosquitto* m, void* self, int rc) {
    auto* s = static_cast<Subscriber*>(self);
    // Subscribes at QoS 1 on every successful connect, reconnects included.
    if (rc == 0) mosquitto_subscribe(m, nullptr, s->filter_.c_str(), 1);
}

void Subscriber::onSubscribe(mosquitto*, void* self, int, int, const int*) {
    static_cast<Subscriber*>(self)->subscribed_ = true;
}

void Subscriber::onMessage(mosquitto*, void* self, const mosquitto_message* msg) {
    auto* s = static_cast<Subscriber*>(self);
    std::lock_guard<std::mutex> l(s->lock_);
    // The payload is copied by its length because it is not terminated. The retain flag tells a
    // retained message from a live one.
    s->heard_.push_back(
        {msg->topic, std::string(static_cast<const char*>(msg->payload), msg->payloadlen), msg->retain});
}

// ---- Rink

Rink::Rink(std::string folder, std::string url, std::string user, std::string password, std::string ca,
           int unreachableMs)
    : folder_(std::move(folder)),
      url_(std::move(url)),
      user_(std::move(user)),
      password_(std::move(password)),
      ca_(std::move(ca)),
      unreachableMs_(unreachableMs) {}

Rink::~Rink() {
    if (pid_ > 0) kill();
}

bool Rink::start() {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return false;
    // A new run answers afresh: the last run's "hecho N" must not stand for this one's.
    done_ = 0;
    lines_.clear();
    partial_.clear();
    pid_ = ::fork();
    // In the child, stdin reads from toChild and stdout writes into fromChild, and the unused pipe
    // ends are closed.
    if (pid_ == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        // Every setting goes on the command line; --nuevo is "si" or "no" according to newMatch.
        const std::string ms = std::to_string(unreachableMs_);
        ::execl(TABRINO_LEAGUE_RINK, TABRINO_LEAGUE_RINK, "--folder", folder_.c_str(), "--broker", url_.c_str(),
                "--user", user_.c_str(), "--password", password_.c_str(), "--ca", ca_.c_str(), "--unreachable-ms",
                ms.c_str(), "--nuevo", newMatch ? "si" : "no", nullptr);
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    return pid_ > 0;
}

// Appends everything currently readable to partial_, then moves each complete line into lines_
// without its newline. A trailing partial line waits for the next call. For example, reading
// "hecho 1\nhe" adds the line "hecho 1" and keeps "he".
void Rink::readAvailable() {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) break;
        partial_.append(buf, static_cast<std::size_t>(n));
    }
    for (auto nl = partial_.find('\n'); nl != std::string::npos; nl = partial_.find('\n')) {
        lines_.push_back(partial_.substr(0, nl));
        partial_.erase(0, nl + 1);
    }
}

bool Rink::command(const std::string& line, int limitMs) {
    const std::string l = line + "\n";
    if (::write(in_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) return false;
    // Commands are numbered per run, so the third one sent since start waits for a line starting
    // with "hecho 3". done_ only advances after a full write; a short or failed write returns
    // false at once.
    const std::string want = "hecho " + std::to_string(++done_);
    return waitUntil([&] { return count(want) > 0; }, limitMs);
}

// Ends the child without letting it shut down, then reaps it and closes both pipes.
void Rink::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(in_);
    ::close(out_);
    pid_ = -1;
}

// Sends "fin", waits for the exit with no time limit, and collects the last output before closing
// the pipes. Success needs the write to go through and an exit status of 0.
bool Rink::finish() {
    if (pid_ <= 0) return false;
    const bool sent = ::write(in_, "fin\n", 4) == 4;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    readAvailable();
    ::close(in_);
    ::close(out_);
    pid_ = -1;
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Rink::output() {
    // Once the child has finished or been killed, this returns the lines collected until then.
    if (pid_ > 0) readAvailable();
    return lines_;
}

// rfind at position 0 is a starts-with test.
int Rink::count(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : output())
        if (l.rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace tabrino::test
