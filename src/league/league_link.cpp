#include "league/league_link.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/thread_name.h"

namespace tabrino::league {

namespace {

using Clock = std::chrono::steady_clock;

std::string readWhole(const std::string& path) {
    std::ifstream f(platform::pathOf(path), std::ios::binary);
    std::ostringstream all;
    if (f) all << f.rdbuf();
    return all.str();
}

// Size and change time together: a new record of the same size is noticed too.
long long fileStamp(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code sizeError, timeError;
    const auto size = fs::file_size(platform::pathOf(path), sizeError);
    const auto changed = fs::last_write_time(platform::pathOf(path), timeError);
    if (sizeError || timeError) return -1;
    return static_cast<long long>(size) ^ (static_cast<long long>(changed.time_since_epoch().count()) << 20);
}

}  // namespace

const char* statusWord(LinkStatus s) {
    switch (s) {
        case LinkStatus::Connecting: return "conectando";
        case LinkStatus::Online: return "conectado";
        case LinkStatus::Offline: return "desconectado";
    }
    return "";
}

std::string problemText(LinkProblem p, const BrokerSettings& s) {
    const std::string where = s.host + ":" + std::to_string(s.port);
    const std::string tail = " El partido sigue; los resultados se guardan y se envían cuando se pueda.";
    switch (p) {
        case LinkProblem::BadLogin:
            return "El servidor de resultados " + where + " rechazó el usuario o la clave de la pista." + tail;
        case LinkProblem::Refused: return "El servidor de resultados " + where + " rechazó la conexión." + tail;
        case LinkProblem::Tls:
            return "No se pudo establecer la conexión segura (TLS) con el servidor de resultados " + where +
                   ": revise el certificado y si el puerto es el de mqtts." + tail;
        case LinkProblem::Unreachable: return "No se puede llegar al servidor de resultados " + where + "." + tail;
        case LinkProblem::None: break;
    }
    return {};
}

LeagueLink::LeagueLink(MqttClient& client, BrokerSettings settings, std::string recordPath, std::string markPath)
    : client_(client),
      settings_(std::move(settings)),
      recordPath_(std::move(recordPath)),
      markPath_(std::move(markPath)),
      eventsTopic_(topic(settings_.competition, settings_.rink, "eventos")),
      stateTopic_(topic(settings_.competition, settings_.rink, "estado")),
      connectionTopic_(topic(settings_.competition, settings_.rink, "conexion")) {}

LeagueLink::~LeagueLink() { stop(); }

bool LeagueLink::start(std::string& why) {
    if (running()) return true;
    outbox_.setMark(parseMark(readWhole(markPath_)));
    client_.onConnect = [this](LinkProblem p) {
        post({p == LinkProblem::None ? Note::Connected : Note::Failed, p, 0});
    };
    client_.onDisconnect = [this] { post({Note::Disconnected}); };
    client_.onAcknowledged = [this](int id) { post({Note::Acked, LinkProblem::None, id}); };
    LinkOptions o;
    o.host = settings_.host;
    o.port = settings_.port;
    o.tls = settings_.tls;
    o.caFile = settings_.caFile;
    o.user = settings_.user;
    o.password = settings_.password;
    o.clientId = "tabrino-" + settings_.competition + "-" + settings_.rink;
    o.willTopic = connectionTopic_;
    o.willPayload = kOffline;
    {
        std::lock_guard<std::mutex> l(m_);
        stop_ = false;
    }
    if (!client_.start(o, why)) {
        if (why.empty()) why = problemText(LinkProblem::Tls, settings_);
        return false;
    }
    worker_ = std::thread([this] { run(); });
    return true;
}

void LeagueLink::stop() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    cv_.notify_all();
    worker_.join();
    client_.stop();
    client_.onConnect = nullptr;
    client_.onDisconnect = nullptr;
    client_.onAcknowledged = nullptr;
}

void LeagueLink::recordChanged() {
    {
        std::lock_guard<std::mutex> l(m_);
        recordDirty_ = true;
    }
    cv_.notify_all();
}

void LeagueLink::boardChanged(std::string publicStateJson) {
    {
        std::lock_guard<std::mutex> l(m_);
        board_ = std::move(publicStateJson);
        boardDirty_ = true;
    }
    cv_.notify_all();
}

void LeagueLink::post(Note n) {
    {
        std::lock_guard<std::mutex> l(m_);
        notes_.push_back(n);
    }
    cv_.notify_all();
}

void LeagueLink::run() {
    platform::nameThisThread("resultados");
    auto lastState = Clock::now() - std::chrono::hours(1);
    auto lastPoll = Clock::now();
    auto tryingSince = Clock::now();
    setStatus(LinkStatus::Connecting);
    for (;;) {
        std::deque<Note> notes;
        bool readNow = false;
        {
            std::unique_lock<std::mutex> l(m_);
            auto until = lastPoll + std::chrono::milliseconds(recordPollMs);
            if (stateDue_) until = std::min(until, lastState + std::chrono::milliseconds(stateIntervalMs));
            if (!connected_ && !said_.count(LinkProblem::Unreachable))
                until = std::min(until, tryingSince + std::chrono::milliseconds(unreachableAfterMs));
            cv_.wait_until(l, until, [&] { return stop_ || !notes_.empty() || recordDirty_ || boardDirty_; });
            if (stop_) break;
            notes.swap(notes_);
            readNow = recordDirty_ || Clock::now() - lastPoll >= std::chrono::milliseconds(recordPollMs);
            recordDirty_ = false;
            if (boardDirty_) {
                lastBoard_ = std::move(board_);
                boardDirty_ = false;
                stateDue_ = true;
            }
        }
        bool moved = false;
        for (const Note& n : notes) {
            switch (n.kind) {
                case Note::Connected:
                    connected_ = true;
                    // Retained and first: a page opened now sees the board as it is.
                    client_.publish(connectionTopic_, kOnline, 1, true);
                    stateDue_ = true;
                    lastState = Clock::now() - std::chrono::hours(1);
                    outbox_.restart();
                    setStatus(LinkStatus::Online);
                    break;
                case Note::Failed: say(n.problem); break;
                case Note::Disconnected:
                    if (connected_) tryingSince = Clock::now();
                    connected_ = false;
                    outbox_.restart();
                    setStatus(LinkStatus::Offline);
                    break;
                case Note::Acked:
                    if (outbox_.acknowledged(n.messageId)) moved = true;
                    break;
            }
        }
        if (moved) saveMark();
        if (readNow) {
            lastPoll = Clock::now();
            readRecord();
        }
        if (!connected_ && Clock::now() - tryingSince >= std::chrono::milliseconds(unreachableAfterMs) && said_.empty())
            say(LinkProblem::Unreachable);
        if (connected_ && stateDue_ && Clock::now() - lastState >= std::chrono::milliseconds(stateIntervalMs)) {
            sendState();
            lastState = Clock::now();
            stateDue_ = false;
        }
        if (connected_) sendEvents();
    }
}

void LeagueLink::readRecord() {
    const long long stamp = fileStamp(recordPath_);
    if (stamp == recordStamp_) return;
    recordStamp_ = stamp;
    RecordEvents r = readRecordFile(recordPath_);
    if (!r.readable) return;  // the program says so itself; what was read before stands
    const bool grew = r.events.size() != record_.events.size() || r.currentMatch != record_.currentMatch;
    outbox_.setEvents(r.events);
    record_ = std::move(r);
    if (grew) stateDue_ = true;  // the last goals travel with the board
}

void LeagueLink::sendEvents() {
    while (const NumberedEvent* e = outbox_.next()) {
        const int id = client_.publish(eventsTopic_, eventJson(*e), 1, false);
        if (id == 0) return;  // the client refuses while it reconnects; sent on the next link
        outbox_.handedOver(id);
    }
}

void LeagueLink::sendState() {
    if (lastBoard_.empty() && record_.currentMatch.empty()) return;
    client_.publish(
        stateTopic_,
        stateJson(record_.currentMatch, settings_.competition, settings_.rink, lastBoard_, lastGoals(record_, 3)), 1,
        true);
}

void LeagueLink::saveMark() {
    // Written new and put in place, so a cut leaves the old mark or the new.
    const std::string tmp = markPath_ + ".nuevo";
    std::string why;
    platform::removeFile(tmp);
    if (platform::createDurably(tmp, markText(outbox_.mark()), why) == platform::CreateResult::Ok &&
        !platform::replace(tmp, markPath_, why))
        platform::removeFile(tmp);
    if (onMark) onMark(outbox_.mark());
}

void LeagueLink::say(LinkProblem p) {
    if (p == LinkProblem::None || !said_.insert(p).second) return;
    if (onProblem) onProblem(problemText(p, settings_));
}

void LeagueLink::setStatus(LinkStatus s) {
    if (s == status_ && s != LinkStatus::Connecting) return;
    status_ = s;
    if (onStatus) onStatus(s);
}

}  // namespace tabrino::league
