/*
 * Carries a match's events and board to the broker on a thread of its own while the match thread
 * only leaves notes under `m_` and is woken through `cv_`. The worker in run() reads the record
 * through RecordFollower, adds the new events to the Outbox, publishes what is not yet handed
 * over, and saves the acknowledged mark when an acknowledgement moves it. Events not yet
 * acknowledged are also written durably to a pending file beside the mark, so that replacing the
 * record cannot lose them. keepUnsent() must run before the record can be replaced; start() calls
 * it if it has not run. stop() rewrites the pending file and clears the client callbacks.
 */
#include "league/league_link.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "league/record_events.h"

namespace tabrino::league {

namespace {

using Clock = std::chrono::steady_clock;

// A missing or unreadable file gives an empty string, which the parsers downstream receive as is.
std::string readWhole(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream all;
    if (f) all << f.rdbuf();
    return all.str();
}

// The mark's folder, so the pending file sits beside it: "/a/b/marca" gives "/a/b", and a bare
// "marca" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Written whole and on the disk, or not at all: these are events not sent yet.
bool writeDurably(const std::string& path, const std::string& text) {
    // The text goes to a sibling file first; only a complete, synced copy is renamed over the real
    // one, so the old file stays whole if anything fails.
    const std::string tmp = path + ".nuevo";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    // Loops because write() may take only part of the text; an EINTR retries, and a zero or failed
    // write ends the loop as a failure.
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it visible under the real name.
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    // On any failure the temporary file is removed and the previous pending file, if any, is left
    // untouched.
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

const char* statusWord(LinkStatus s) {
    switch (s) {
        case LinkStatus::Connecting: return "conectando";
        case LinkStatus::Online: return "conectado";
        case LinkStatus::Offline: return "desconectado";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

std::string problemText(LinkProblem p, const BrokerSettings& s) {
    // Every sentence names the broker as host:port and ends with the same reassurance that the
    // match goes on.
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
    // LinkProblem::None gives an empty text.
    return {};
}

// The pending file lives in the mark's folder, and the three topics are fixed here from the
// settings, e.g. competition "liga" and rink "pista1" give "tabrino/liga/pista1/eventos".
LeagueLink::LeagueLink(MqttClient& client, BrokerSettings settings, std::string recordPath, std::string markPath)
    : client_(client),
      settings_(std::move(settings)),
      recordPath_(std::move(recordPath)),
      markPath_(std::move(markPath)),
      pendingPath_(folderOf(markPath_) + "/resultados.pendientes"),
      eventsTopic_(topic(settings_.competition, settings_.rink, "eventos")),
      stateTopic_(topic(settings_.competition, settings_.rink, "estado")),
      connectionTopic_(topic(settings_.competition, settings_.rink, "conexion")),
      record_(recordPath_) {}

LeagueLink::~LeagueLink() { stop(); }

// Does nothing while the worker runs, because the outbox and record belong to its thread then.
void LeagueLink::keepUnsent() {
    if (running()) return;
    prepared_ = true;
    // The saved mark goes in first, so the assembled events are counted against what the broker
    // already acknowledged.
    outbox_.setMark(parseMark(readWhole(markPath_)));
    record_.look();
    // Events kept aside from earlier come before the record's own, except those of a match the
    // record still holds.
    assemble(parsePending(readWhole(pendingPath_)));
    keepPending();
}

bool LeagueLink::start(std::string& why) {
    if (running()) return true;
    // After a stop() `prepared_` is false, so a restart reads the mark, pending file and record
    // again.
    if (!prepared_) keepUnsent();
    // These callbacks run on the client's threads; they only post notes, so all outbox and status
    // work stays on the worker.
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
    // The client id is derived from competition and rink, so it stays the same across restarts of
    // the same rink.
    o.clientId = "tabrino-" + settings_.competition + "-" + settings_.rink;
    o.willTopic = connectionTopic_;
    // The broker publishes the offline word itself if the link dies without a goodbye.
    o.willPayload = kOffline;
    {
        std::lock_guard<std::mutex> l(m_);
        // Cleared under the lock before the worker starts, so a previous stop() request does not
        // end the new loop at once.
        stop_ = false;
    }
    if (!client_.start(o, why)) {
        // A client that fails without giving a reason is reported with the TLS sentence.
        if (why.empty()) why = problemText(LinkProblem::Tls, settings_);
        return false;
    }
    worker_ = std::thread([this] { run(); });
    return true;
}

void LeagueLink::stop() {
    // Without a running worker there is nothing to stop, and the callbacks are left as they are.
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    cv_.notify_all();
    // After the join only this thread touches `connected_` and the outbox, so the code below
    // cannot race the worker.
    worker_.join();
    // Switched off or closed on purpose: no last will comes, so the rink
    // says itself that it is gone (ahead of the goodbye on the same link).
    if (connected_) client_.publish(connectionTopic_, kOffline, 1, true);
    connected_ = false;
    client_.stop();
    // Switched off: what is not sent yet waits aside, whatever becomes of the record.
    keepPending();
    prepared_ = false;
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

// Only the latest board is held: a newer call overwrites one the worker has not taken yet.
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
    pthread_setname_np(pthread_self(), "resultados");
    // Set an hour back so the first board goes out as soon as the link is up, without waiting for
    // the interval.
    auto lastState = Clock::now() - std::chrono::hours(1);
    auto lastPoll = Clock::now();
    auto tryingSince = Clock::now();
    setStatus(LinkStatus::Connecting);
    for (;;) {
        std::deque<Note> notes;
        bool readNow = false;
        {
            std::unique_lock<std::mutex> l(m_);
            // The wait ends at the earliest of three deadlines: the next record poll, the next
            // allowed board if one is due, and the moment to call the broker unreachable. With
            // polls every 500 ms and boards every 250 ms, a board due 100 ms after the last one
            // wakes the loop 150 ms later.
            auto until = lastPoll + std::chrono::milliseconds(recordPollMs);
            if (stateDue_) until = std::min(until, lastState + std::chrono::milliseconds(stateIntervalMs));
            if (!connected_ && !said_.count(LinkProblem::Unreachable))
                until = std::min(until, tryingSince + std::chrono::milliseconds(unreachableAfterMs));
            cv_.wait_until(l, until, [&] { return stop_ || !notes_.empty() || recordDirty_ || boardDirty_; });
            if (stop_) break;
            // Notes are swapped out so they are handled after the lock is released and the match
            // thread is never held up by publishing.
            notes.swap(notes_);
            // The record is read on a note or once the poll interval has passed since the last
            // read.
            readNow = recordDirty_ || Clock::now() - lastPoll >= std::chrono::milliseconds(recordPollMs);
            recordDirty_ = false;
            if (boardDirty_) {
                // Taking the board clears `board_`, so rapid changes collapse into one state
                // message carrying the latest board.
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
                    // Resetting the timer sends the board at once on every new connection.
                    lastState = Clock::now() - std::chrono::hours(1);
                    // Events handed over on the old connection are offered again on the new one.
                    outbox_.restart();
                    setStatus(LinkStatus::Online);
                    break;
                case Note::Failed: say(n.problem); break;
                case Note::Disconnected:
                    // The unreachable timer restarts only when a live link is lost, not on each
                    // failed retry.
                    if (connected_) tryingSince = Clock::now();
                    connected_ = false;
                    outbox_.restart();
                    setStatus(LinkStatus::Offline);
                    break;
                case Note::Acked:
                    // The mark is saved only when an acknowledgement actually moved it, not for
                    // every acknowledgement.
                    if (outbox_.acknowledged(n.messageId)) moved = true;
                    break;
            }
        }
        if (moved) saveMark();
        if (readNow) {
            lastPoll = Clock::now();
            readRecord();
        }
        // Said only when no other problem has been reported yet, so a refused login is not
        // followed by an unreachable message.
        if (!connected_ && Clock::now() - tryingSince >= std::chrono::milliseconds(unreachableAfterMs) && said_.empty())
            say(LinkProblem::Unreachable);
        // At most one board per interval; `stateDue_` stays set until one is sent, so the last
        // change always goes out later.
        if (connected_ && stateDue_ && Clock::now() - lastState >= std::chrono::milliseconds(stateIntervalMs)) {
            sendState();
            lastState = Clock::now();
            stateDue_ = false;
        }
        if (connected_) sendEvents();
    }
}

void LeagueLink::readRecord() {
    // The count before looking lets only the newly appended events be queued.
    const std::size_t before = record_.events().size();
    switch (record_.look()) {
        case RecordFollower::Change::Grew: {
            std::vector<Outgoing> more;
            for (std::size_t i = before; i < record_.events().size(); ++i)
                more.push_back(outgoing(record_.events()[i]));
            outbox_.append(std::move(more));
            stateDue_ = true;  // the last goals travel with the board
            break;
        }
        case RecordFollower::Change::Restarted: {
            // A new record at a fresh start, or this one written again: what
            // the broker has not acknowledged of the old one still goes first.
            std::vector<Outgoing> earlier = unacknowledged();
            assemble(std::move(earlier));
            keepPending();
            stateDue_ = true;
            break;
        }
        case RecordFollower::Change::None:
        case RecordFollower::Change::Unreadable: break;  // the program says so itself
    }
}

// If earlier holds events of matches A and B and the record holds B, A's events come first, then
// B's, taken from the record only, so none is queued twice.
void LeagueLink::assemble(std::vector<Outgoing> earlier) {
    std::set<std::string> inRecord;
    for (const NumberedEvent& e : record_.events()) inRecord.insert(e.matchId);
    std::vector<Outgoing> all;
    for (Outgoing& e : earlier)
        if (!inRecord.count(e.matchId)) all.push_back(std::move(e));
    for (const NumberedEvent& e : record_.events()) all.push_back(outgoing(e));
    outbox_.setEvents(std::move(all));
}

std::vector<Outgoing> LeagueLink::unacknowledged() const {
    // Everything from the outbox's acknowledged count onward; empty when the broker holds
    // everything.
    return {outbox_.events().begin() + static_cast<std::ptrdiff_t>(outbox_.done()), outbox_.events().end()};
}

void LeagueLink::keepPending() {
    const std::vector<Outgoing> unsent = unacknowledged();
    if (unsent.empty()) {
        // With nothing unsent, a pending file left by an earlier run is removed too.
        if (pendingFile_ || ::access(pendingPath_.c_str(), F_OK) == 0) ::unlink(pendingPath_.c_str());
        pendingFile_ = false;
        return;
    }
    pendingFile_ = writeDurably(pendingPath_, pendingText(unsent));
    // The file covers every event queued so far; saveMark() deletes it once the acknowledged count
    // reaches this number.
    pendingUpTo_ = outbox_.events().size();
}

void LeagueLink::sendEvents() {
    // Each event is handed over with QoS 1 and not retained; its message id links the later
    // acknowledgement back to it.
    while (const Outgoing* e = outbox_.next()) {
        const int id = client_.publish(eventsTopic_, e->payload, 1, false);
        if (id == 0) return;  // the client refuses while it reconnects; sent on the next link
        outbox_.handedOver(id);
    }
}

void LeagueLink::sendState() {
    const std::string& match = record_.currentMatch();
    // Nothing is sent before there is a board or a match to describe; the message is retained so
    // late subscribers get it.
    if (lastBoard_.empty() && match.empty()) return;
    client_.publish(
        stateTopic_,
        stateJson(match, settings_.competition, settings_.rink, lastBoard_, lastGoals(record_.events(), match, 3)), 1,
        true);
}

void LeagueLink::saveMark() {
    // No fsync: a mark lost to a power cut only means events sent twice.
    const std::string tmp = markPath_ + ".nuevo";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string text = markText(outbox_.mark());
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    // The mark is replaced only by a complete write, so a short write leaves the previous mark in
    // place.
    if (ok) ::rename(tmp.c_str(), markPath_.c_str());
    // Everything kept aside is held by the broker now.
    if (pendingFile_ && outbox_.done() >= pendingUpTo_) {
        ::unlink(pendingPath_.c_str());
        pendingFile_ = false;
    }
    if (onMark) onMark(outbox_.mark());
}

void LeagueLink::say(LinkProblem p) {
    // Each problem is reported once: `said_` holds those already reported, and None is never
    // reported.
    if (p == LinkProblem::None || !said_.insert(p).second) return;
    if (onProblem) onProblem(problemText(p, settings_));
}

void LeagueLink::setStatus(LinkStatus s) {
    // A repeated Online or Offline is dropped, but Connecting is reported every time it is set.
    if (s == status_ && s != LinkStatus::Connecting) return;
    status_ = s;
    if (onStatus) onStatus(s);
}

}  // namespace tabrino::league
