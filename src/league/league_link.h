#pragma once
// The link between a running match and the league's broker. The match side
// only leaves notes (the record grew, the board changed) and never waits;
// the link's own thread reads the record, sends what the broker has not
// acknowledged yet, keeps the acknowledged mark on disk, and sends the board
// at most a few times a second, the last change always.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "league/broker_settings.h"
#include "league/mqtt_client.h"
#include "league/outbox.h"
#include "league/record_follower.h"

namespace tabrino::league {

enum class LinkStatus { Connecting, Online, Offline };

// The one small word the operator sees.
const char* statusWord(LinkStatus s);
// The Spanish sentence for a problem, said once.
std::string problemText(LinkProblem p, const BrokerSettings& s);

class LeagueLink {
public:
    // `recordPath`: the match record; `markPath`: where the acknowledged mark
    // is kept. Beside the mark, `resultados.pendientes` keeps the events the
    // broker has not acknowledged while a record that holds them may be
    // replaced by a new one.
    LeagueLink(MqttClient& client, BrokerSettings settings, std::string recordPath, std::string markPath);

    // Reads the mark, the events kept aside and the record, and keeps aside
    // every event the broker has not acknowledged. Called before the record
    // can be replaced (before the match starts); start() does it otherwise.
    void keepUnsent();
    ~LeagueLink();
    LeagueLink(const LeagueLink&) = delete;
    LeagueLink& operator=(const LeagueLink&) = delete;

    bool start(std::string& why);
    void stop();
    bool running() const { return worker_.joinable(); }

    // From the match's thread; they only leave a note.
    void recordChanged();
    void boardChanged(std::string publicStateJson);

    // Called on the link's thread.
    std::function<void(LinkStatus)> onStatus;
    std::function<void(const std::string&)> onProblem;
    // Called on the link's thread after each event the broker acknowledged
    // (for the benchmark).
    std::function<void(const Mark&)> onMark;

    int stateIntervalMs = 250;
    int unreachableAfterMs = 5000;
    // The record is also looked at this often without a note.
    int recordPollMs = 500;

private:
    struct Note {
        enum Kind { Connected, Failed, Disconnected, Acked } kind;
        LinkProblem problem = LinkProblem::None;
        int messageId = 0;
    };
    void run();
    void post(Note n);
    void readRecord();
    // The events to send: those of `earlier` whose match the record no longer
    // holds, then the record's own.
    void assemble(std::vector<Outgoing> earlier);
    std::vector<Outgoing> unacknowledged() const;
    // Writes the unacknowledged events aside (or removes the file when none).
    void keepPending();
    void sendEvents();
    void sendState();
    void saveMark();
    void say(LinkProblem p);
    void setStatus(LinkStatus s);

    MqttClient& client_;
    BrokerSettings settings_;
    std::string recordPath_, markPath_, pendingPath_;
    std::string eventsTopic_, stateTopic_, connectionTopic_;

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Note> notes_;
    bool stop_ = false, recordDirty_ = true, boardDirty_ = false;
    std::string board_;

    // The link's thread only.
    Outbox outbox_;
    RecordFollower record_;
    bool prepared_ = false;
    // The last event kept aside in the pending file, by its place in the
    // outbox; the file goes once the broker holds it.
    std::size_t pendingUpTo_ = 0;
    bool pendingFile_ = false;
    std::string lastBoard_;
    bool connected_ = false, stateDue_ = false;
    std::set<LinkProblem> said_;
    LinkStatus status_ = LinkStatus::Connecting;
    std::thread worker_;
};

}  // namespace tabrino::league
