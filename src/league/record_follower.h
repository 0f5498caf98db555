#pragma once
// Follows the match record as it grows, reading only the bytes appended
// since the last look: a long match costs a change what that change wrote,
// not the whole record. A record replaced (a new one at a fresh start) or
// rewritten (a recovery writes its whole entries again) is read afresh.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "league/messages.h"
#include "report/story.h"

namespace tabrino::league {

class RecordFollower {
public:
    explicit RecordFollower(std::string path);
    ~RecordFollower();

    enum class Change {
        None,        // nothing new
        Grew,        // events() has new events at its end
        Restarted,   // read from the start again: events() is the new record's
        Unreadable,  // a damaged record: what was read before stands
    };
    Change look();

    // Every event of the record as read so far, numbered from 1 within its match.
    const std::vector<NumberedEvent>& events() const { return now_->events; }
    // The identity of the match on the board: the last with an event.
    const std::string& currentMatch() const { return now_->currentMatch; }
    // Bytes read from the file since it was made (for the benchmark).
    long long bytesRead() const { return bytesRead_; }

private:
    struct Progress {
        report::StoryReader story;
        std::vector<NumberedEvent> events;
        std::string currentMatch;
        std::size_t offset = 0;        // whole entries read, header included
        std::string head, tail;        // the file's first and last bytes up to offset
        std::size_t matchesDone = 0;   // matches whose events are all in `events`
        std::size_t eventsOfLast = 0;  // events taken of the match after those
        dev_t dev = 0;
        ino_t ino = 0;
    };
    // Reads the file from where `p` stopped to `size`; false when damaged.
    bool readOn(int fd, std::size_t size, Progress& p);
    void takeEvents(Progress& p);
    bool stillTheSame(int fd, std::size_t size) const;

    std::string path_;
    std::unique_ptr<Progress> now_;
    long long bytesRead_ = 0;
};

}  // namespace tabrino::league
