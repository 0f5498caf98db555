#include "league/record_follower.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "record/journal.h"

namespace tabrino::league {

namespace {

// What is compared at each look to tell the same file from another one.
constexpr std::size_t kHeadBytes = 256, kTailBytes = 64;

bool readAt(int fd, std::size_t at, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

RecordFollower::RecordFollower(std::string path) : path_(std::move(path)), now_(std::make_unique<Progress>()) {}

RecordFollower::~RecordFollower() = default;

bool RecordFollower::stillTheSame(int fd, std::size_t size) const {
    const Progress& p = *now_;
    if (p.offset == 0) return true;
    if (size < p.offset) return false;
    std::string bytes;
    if (!readAt(fd, 0, p.head.size(), bytes) || bytes != p.head) return false;
    return readAt(fd, p.offset - p.tail.size(), p.tail.size(), bytes) && bytes == p.tail;
}

RecordFollower::Change RecordFollower::look() {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // Missing for a moment while a record is moved aside: nothing to read yet.
    if (fd < 0) return Change::None;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Change::None;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    const bool same = now_->offset == 0 || (st.st_dev == now_->dev && st.st_ino == now_->ino && stillTheSame(fd, size));
    Change result = Change::None;
    if (same) {
        if (size > now_->offset) {
            const std::size_t before = now_->events.size();
            if (!readOn(fd, size, *now_))
                result = Change::Unreadable;
            else if (now_->events.size() != before)
                result = Change::Grew;
        }
    } else {
        // Another record, or this one written again: read from its start,
        // and keep what was read until the new one proves readable.
        auto fresh = std::make_unique<Progress>();
        if (readOn(fd, size, *fresh)) {
            now_ = std::move(fresh);
            result = Change::Restarted;
        } else {
            result = Change::Unreadable;
        }
    }
    if (result != Change::Unreadable) {
        now_->dev = st.st_dev;
        now_->ino = st.st_ino;
    }
    ::close(fd);
    return result;
}

bool RecordFollower::readOn(int fd, std::size_t size, Progress& p) {
    std::string bytes;
    if (!readAt(fd, p.offset, size - p.offset, bytes)) return false;
    bytesRead_ += static_cast<long long>(bytes.size());
    // Only whole lines: the writer may be in the middle of one.
    const std::size_t lastBreak = bytes.rfind('\n');
    if (lastBreak == std::string::npos) return true;
    bytes.erase(lastBreak + 1);
    // A piece from the middle is read as a record of its own, under the header.
    const std::size_t base = p.offset == 0 ? 0 : record::header().size();
    const record::Journal j = record::read(p.offset == 0 ? bytes : record::header() + bytes);
    if (j.fault != record::Fault::None && j.fault != record::Fault::Empty) return false;
    const std::size_t taken = j.wholeBytes > base ? j.wholeBytes - base : 0;
    if (taken == 0) return true;
    // The head grows with the file up to its size.
    if (p.head.size() == p.offset && p.offset < kHeadBytes)
        p.head += bytes.substr(0, std::min(kHeadBytes - p.offset, taken));
    p.offset += taken;
    if (taken >= kTailBytes) {
        p.tail = bytes.substr(taken - kTailBytes, kTailBytes);
    } else {
        p.tail += bytes.substr(0, taken);
        if (p.tail.size() > kTailBytes) p.tail.erase(0, p.tail.size() - kTailBytes);
    }
    for (const record::Entry& e : j.entries) p.story.read(e);
    takeEvents(p);
    return true;
}

// The story only appends: closed matches never change, the open one grows.
void RecordFollower::takeEvents(Progress& p) {
    const std::vector<report::Match>& matches = p.story.matches();
    for (std::size_t i = p.matchesDone; i < matches.size(); ++i) {
        const report::Match& m = matches[i];
        for (std::size_t k = p.eventsOfLast; k < m.events.size(); ++k)
            p.events.push_back({matchId(m.events.front().wallMs), k + 1, m.events[k]});
        if (!m.events.empty()) p.currentMatch = p.events.back().matchId;
        if (i + 1 < matches.size()) {
            p.matchesDone = i + 1;
            p.eventsOfLast = 0;
        } else {
            p.eventsOfLast = m.events.size();
        }
    }
}

}  // namespace tabrino::league
