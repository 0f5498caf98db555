/*
 * Converts marks and pending events to text and back, and keeps the send window over the numbered
 * events. setEvents, append and setMark each re-place the mark, and that restarts the window
 * whenever the acknowledged prefix moves. next and handedOver advance the send position.
 * acknowledged advances done_ only over an unbroken run of acknowledged events, then moves the
 * mark to the last of them. inFlight_ maps client message ids to event positions, and acked_ holds
 * one flag per event from done_ to next_.
 */
#include "league/outbox.h"

#include <iterator>
#include <sstream>

namespace tabrino::league {

std::string markText(const Mark& m) { return "partido " + m.matchId + "\nsecuencia " + std::to_string(m.seq) + "\n"; }

// A missing word, a wrong keyword or a non-number gives an empty Mark, which placeMark reads as
// nothing sent; "partido X\nsecuencia 7\n" gives {X, 7}.
Mark parseMark(const std::string& text) {
    std::istringstream in(text);
    std::string k1, id, k2;
    std::uint64_t seq = 0;
    if (!(in >> k1 >> id >> k2 >> seq) || k1 != "partido" || k2 != "secuencia") return {};
    return {id, seq};
}

Outgoing outgoing(const NumberedEvent& e) { return {e.matchId, e.seq, eventJson(e)}; }

std::string pendingText(const std::vector<Outgoing>& events) {
    std::string out;
    for (const Outgoing& e : events) out += e.matchId + '\t' + std::to_string(e.seq) + '\t' + e.payload + '\n';
    return out;
}

// Reads whole lines only and stops at the first damaged one, keeping every line before it.
std::vector<Outgoing> parsePending(const std::string& text) {
    std::vector<Outgoing> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // cut short by a crash while written
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // The second tab is searched after the first; with no first tab both are npos and the line
        // ends the read. For "m1\t12\t{...}", t1 is 2 and t2 is 5.
        const std::size_t t1 = line.find('\t'), t2 = line.find('\t', t1 == std::string::npos ? t1 : t1 + 1);
        // An empty match id, a missing second tab or an empty number all end the read.
        if (t1 == 0 || t2 == std::string::npos || t2 == t1 + 1) break;
        Outgoing e{line.substr(0, t1), 0, line.substr(t2 + 1)};
        for (std::size_t i = t1 + 1; i < t2; ++i) {
            // A non-digit in the number ends the read like a break, keeping the earlier lines;
            // "12" accumulates to 1 and then 12.
            if (line[i] < '0' || line[i] > '9') return out;
            e.seq = e.seq * 10 + static_cast<std::uint64_t>(line[i] - '0');
        }
        // The payload must at least begin with '{' and end with '}'.
        if (e.payload.empty() || e.payload.front() != '{' || e.payload.back() != '}') break;
        out.push_back(std::move(e));
    }
    return out;
}

void Outbox::setEvents(std::vector<Outgoing> events) {
    events_ = std::move(events);
    // placeMark restarts only when done_ moves, so the explicit restart below is still needed.
    placeMark();
    // The places of what was in flight may have moved: it goes again.
    restart();
}

void Outbox::append(std::vector<Outgoing> more) {
    events_.insert(events_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    placeMark();
}

void Outbox::setMark(const Mark& m) {
    mark_ = m;
    placeMark();
}

// Finds the mark among the events: everything up to it is done. A mark of
// a match the record no longer holds (a new record) leaves all to send.
void Outbox::placeMark() {
    // done becomes one past the last event of the mark's match with seq at or below the mark; with
    // A1, A2, B1, B2 and mark B1, done is 3, so A1 and A2 count as held too.
    std::size_t done = 0;
    if (!mark_.matchId.empty()) {
        for (std::size_t i = 0; i < events_.size(); ++i)
            if (events_[i].matchId == mark_.matchId && events_[i].seq <= mark_.seq) done = i + 1;
    }
    // Restarts only when the held prefix moved or next_ lies past a shorter list; a plain append
    // keeps what is in flight.
    if (done != done_ || next_ > events_.size()) {
        done_ = done;
        restart();
    }
}

void Outbox::restart() {
    next_ = done_;
    inFlight_.clear();
    acked_.clear();
}

const Outgoing* Outbox::next() const {
    // Null at the end, or once kWindow events past done_ are out: with done_ 10 and next_ 74
    // nothing more may go.
    if (next_ >= events_.size() || next_ - done_ >= kWindow) return nullptr;
    return &events_[next_];
}

// Must follow a non-null next(): it records next_'s position under the id and opens an
// unacknowledged slot.
void Outbox::handedOver(int messageId) {
    inFlight_[messageId] = next_;
    ++next_;
    acked_.push_back(false);
}

bool Outbox::acknowledged(int messageId) {
    const auto it = inFlight_.find(messageId);
    if (it == inFlight_.end()) return false;  // from a link already given up
    const std::size_t at = it->second;
    inFlight_.erase(it);
    // A position outside the window starting at done_ is ignored.
    if (at < done_ || at - done_ >= acked_.size()) return false;
    acked_[at - done_] = true;
    // Counts the leading acknowledged flags, so an acknowledgement out of order waits: with
    // [false, true, true], acknowledging the first moves 3.
    std::size_t moved = 0;
    while (moved < acked_.size() && acked_[moved]) ++moved;
    if (moved == 0) return false;
    acked_.erase(acked_.begin(), acked_.begin() + static_cast<std::ptrdiff_t>(moved));
    done_ += moved;
    // The mark becomes the last event now held, which is what gets kept on disk.
    mark_ = {events_[done_ - 1].matchId, events_[done_ - 1].seq};
    return true;
}

}  // namespace tabrino::league
