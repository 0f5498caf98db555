#include "league/outbox.h"

#include <sstream>

namespace tabrino::league {

std::string markText(const Mark& m) { return "partido " + m.matchId + "\nsecuencia " + std::to_string(m.seq) + "\n"; }

Mark parseMark(const std::string& text) {
    std::istringstream in(text);
    std::string k1, id, k2;
    std::uint64_t seq = 0;
    if (!(in >> k1 >> id >> k2 >> seq) || k1 != "partido" || k2 != "secuencia") return {};
    return {id, seq};
}

void Outbox::setEvents(std::vector<NumberedEvent> events) {
    events_ = std::move(events);
    placeMark();
}

void Outbox::setMark(const Mark& m) {
    mark_ = m;
    placeMark();
}

// Finds the mark among the events: everything up to it is done. A mark of
// a match the record no longer holds (a new record) leaves all to send.
void Outbox::placeMark() {
    std::size_t done = 0;
    if (!mark_.matchId.empty()) {
        for (std::size_t i = 0; i < events_.size(); ++i)
            if (events_[i].matchId == mark_.matchId && events_[i].seq <= mark_.seq) done = i + 1;
    }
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

const NumberedEvent* Outbox::next() const {
    if (next_ >= events_.size() || next_ - done_ >= kWindow) return nullptr;
    return &events_[next_];
}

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
    if (at < done_ || at - done_ >= acked_.size()) return false;
    acked_[at - done_] = true;
    std::size_t moved = 0;
    while (moved < acked_.size() && acked_[moved]) ++moved;
    if (moved == 0) return false;
    acked_.erase(acked_.begin(), acked_.begin() + static_cast<std::ptrdiff_t>(moved));
    done_ += moved;
    mark_ = {events_[done_ - 1].matchId, events_[done_ - 1].seq};
    return true;
}

}  // namespace tabrino::league
