#pragma once
// The events of the match record, read the way the match report reads them,
// numbered for the broker: every match of the record in order, each
// counted from 1. The record is only read, never changed.
#include <string>
#include <vector>

#include "league/messages.h"

namespace tabrino::league {

struct RecordEvents {
    bool readable = true;  // false: a damaged record (nothing of it is trusted)
    std::vector<NumberedEvent> events;
    std::string currentMatch;  // the identity of the match on the board
};

RecordEvents readRecordEvents(const std::string& recordBytes);
RecordEvents readRecordFile(const std::string& path);

// The goals of the current match, newest first, at most `count`.
std::vector<NumberedEvent> lastGoals(const std::vector<NumberedEvent>& events, const std::string& currentMatch,
                                     std::size_t count);
inline std::vector<NumberedEvent> lastGoals(const RecordEvents& r, std::size_t count) {
    return lastGoals(r.events, r.currentMatch, count);
}

}  // namespace tabrino::league
