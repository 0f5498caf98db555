#pragma once
// The events on their way to the broker. Every event of the record is
// numbered (match, sequence); the broker's acknowledgements move a mark
// over the ones it holds, and that mark is what is kept on disk. Whatever
// was sent past the mark when a link died is sent again, in order, on the
// next link: a subscriber may see an event twice, always with the same
// number, and never misses one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "league/messages.h"

namespace tabrino::league {

// The last event the broker acknowledged; an empty match: none yet.
struct Mark {
    std::string matchId;
    std::uint64_t seq = 0;
    bool operator==(const Mark&) const = default;
};

std::string markText(const Mark& m);
// An unreadable text gives no mark: the record's events are sent again.
Mark parseMark(const std::string& text);

// One event as it goes to the broker: its number and its message.
struct Outgoing {
    std::string matchId;
    std::uint64_t seq = 0;
    std::string payload;
    bool operator==(const Outgoing&) const = default;
};
Outgoing outgoing(const NumberedEvent& e);

// Events kept aside until the broker holds them, one a line; a damaged
// line ends what is read (what was before it stands).
std::string pendingText(const std::vector<Outgoing>& events);
std::vector<Outgoing> parsePending(const std::string& text);

class Outbox {
public:
    // Messages handed to the client and not yet acknowledged, at most.
    static constexpr std::size_t kWindow = 64;

    // Every event to send, oldest first: events kept from earlier records,
    // then the record's own as read now.
    void setEvents(std::vector<Outgoing> events);
    // The record grew by these.
    void append(std::vector<Outgoing> more);
    void setMark(const Mark& m);
    const Mark& mark() const { return mark_; }

    // A new link: whatever was in flight goes again.
    void restart();
    // The next event to hand over, or null when none may go now.
    const Outgoing* next() const;
    // The event next() gave was handed over under this message id.
    void handedOver(int messageId);
    // The broker holds the message; true when the mark moved.
    bool acknowledged(int messageId);

    std::size_t pending() const { return events_.size() - done_; }
    const std::vector<Outgoing>& events() const { return events_; }
    // events()[0, done()) are held by the broker.
    std::size_t done() const { return done_; }

private:
    void placeMark();

    std::vector<Outgoing> events_;
    Mark mark_;
    std::size_t done_ = 0;  // events_[0, done_) are held by the broker
    std::size_t next_ = 0;  // the next one to hand over
    std::map<int, std::size_t> inFlight_;
    std::vector<bool> acked_;  // for events_[done_, next_)
};

}  // namespace tabrino::league
