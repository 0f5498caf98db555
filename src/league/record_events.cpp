/*
 * Reads a whole record into numbered events. A damaged journal gives readable false and no events.
 * Each match that has events gets an id from its first time and is numbered from 1. lastGoals
 * walks back from the newest event.
 */
#include "league/record_events.h"

#include "record/journal.h"
#include "report/story.h"

namespace tabrino::league {

namespace {

RecordEvents fromJournal(const record::Journal& j) {
    RecordEvents out;
    // An empty record counts as readable, with no events.
    if (j.fault != record::Fault::None && j.fault != record::Fault::Empty) {
        out.readable = false;
        return out;
    }
    const std::vector<report::Match> matches = report::readStory(j.entries);
    for (const report::Match& m : matches) {
        // A match without events gets no id and never becomes the current one.
        if (m.events.empty()) continue;
        const std::string id = matchId(m.firstMs);
        std::uint64_t seq = 0;
        // A match with three events gives sequences 1, 2 and 3 under one id.
        for (const report::Event& e : m.events) out.events.push_back({id, ++seq, e});
        out.currentMatch = id;
    }
    return out;
}

}  // namespace

RecordEvents readRecordEvents(const std::string& recordBytes) { return fromJournal(record::read(recordBytes)); }

RecordEvents readRecordFile(const std::string& path) { return fromJournal(record::readFile(path)); }

std::vector<NumberedEvent> lastGoals(const std::vector<NumberedEvent>& events, const std::string& currentMatch,
                                     std::size_t count) {
    std::vector<NumberedEvent> out;
    // Stops at the first event of another match, so only the newest match's goals appear; a count
    // of 0 gives none.
    for (auto it = events.rbegin(); it != events.rend() && out.size() < count; ++it) {
        if (it->matchId != currentMatch) break;
        if (it->event.kind == report::Kind::Goal) out.push_back(*it);
    }
    return out;
}

}  // namespace tabrino::league
