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
#include "league/record_events.h"

namespace tabrino::league {

enum class LinkStatus { Connecting, Online, Offline };

// The one small word the operator sees.
const char* statusWord(LinkStatus s);
// The Spanish sentence for a problem, said once.
std::string problemText(LinkProblem p, const BrokerSettings& s);

class LeagueLink {
public:
    // `recordPath`: the match record; `markPath`: where the acknowledged mark is kept.
    LeagueLink(MqttClient& client, BrokerSettings settings, std::string recordPath, std::string markPath);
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
    void sendEvents();
    void sendState();
    void saveMark();
    void say(LinkProblem p);
    void setStatus(LinkStatus s);

    MqttClient& client_;
    BrokerSettings settings_;
    std::string recordPath_, markPath_;
    std::string eventsTopic_, stateTopic_, connectionTopic_;

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Note> notes_;
    bool stop_ = false, recordDirty_ = true, boardDirty_ = false;
    std::string board_;

    // The link's thread only.
    Outbox outbox_;
    RecordEvents record_;
    long long recordStamp_ = -1;
    std::string lastBoard_;
    bool connected_ = false, stateDue_ = false;
    std::set<LinkProblem> said_;
    LinkStatus status_ = LinkStatus::Connecting;
    std::thread worker_;
};

}  // namespace tabrino::league
