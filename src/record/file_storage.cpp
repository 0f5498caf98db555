#include "record/file_storage.h"

#include <utility>

#include "platform/files.h"

namespace tabrino::record {

FileStorage::FileStorage(std::string folder, std::string fileName)
    : folder_(std::move(folder)), path_(folder_ + "/" + fileName) {
    writer_ = std::thread([this] { run(); });
}

FileStorage::~FileStorage() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    writer_.join();
    file_.close();
}

RecordStorage::Read FileStorage::read(std::string& bytes) {
    flush();
    switch (platform::readPlainFile(path_, bytes)) {
        case platform::ReadResult::Missing: return Read::None;
        case platform::ReadResult::Ok: return Read::Ok;
        case platform::ReadResult::NotAPlainFile: return Read::Foreign;
        case platform::ReadResult::Failed: break;
    }
    return Read::Failed;
}

void FileStorage::reset(const std::string& bytes) {
    {
        std::lock_guard lock(m_);
        jobs_.push_back({true, bytes});
    }
    cv_.notify_all();
}

void FileStorage::append(const std::string& bytes) {
    {
        std::lock_guard lock(m_);
        jobs_.push_back({false, bytes});
    }
    cv_.notify_all();
}

void FileStorage::flush() {
    std::unique_lock lock(m_);
    // A write waiting to be tried again is not waited for: that may take
    // until the disk has room.
    cv_.wait(lock, [this] { return (jobs_.empty() && !busy_) || (retrying_ && !busy_); });
}

std::string FileStorage::freeName(const std::string& base) const {
    std::string target = base + ".registro";
    for (int n = 2; platform::exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n) + ".registro";
    return target;
}

std::string FileStorage::keepAside(const std::string& label, const std::string& stamp) {
    flush();
    {
        std::lock_guard lock(m_);
        busy_ = true;  // the writer keeps off the file while it moves
    }
    file_.close();
    const std::string target = freeName(folder_ + "/partido-" + label + "-" + stamp);
    const bool moved = platform::moveAside(path_, target);
    {
        std::lock_guard lock(m_);
        busy_ = false;
    }
    cv_.notify_all();
    return moved ? target : std::string();
}

std::string FileStorage::takeFailure() {
    std::lock_guard lock(m_);
    if (failure_.empty() || failureTaken_) return {};
    failureTaken_ = true;
    return failure_;
}

std::string FileStorage::takeSetAside() {
    std::lock_guard lock(m_);
    return std::exchange(setAside_, std::string());
}

void FileStorage::run() {
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || (!jobs_.empty() && !busy_); });
        if (jobs_.empty()) return;  // stopping with nothing left to write
        // Appends waiting together go in one write (they pile up while the
        // disk refuses them); the jobs stay queued until they are written.
        Job job = jobs_.front();
        std::size_t taken = 1;
        while (!job.replace && taken < jobs_.size() && !jobs_[taken].replace && job.bytes.size() < kMaxBatchBytes)
            job.bytes += jobs_[taken++].bytes;
        busy_ = true;
        lock.unlock();
        std::string why;
        bool ok = job.replace ? doReplace(job.bytes, why) : doAppend(job.bytes, why);
        lock.lock();
        busy_ = false;
        if (ok) {
            jobs_.erase(jobs_.begin(), jobs_.begin() + static_cast<std::ptrdiff_t>(taken));
            retrying_ = false;
        } else if (failure_.empty()) {
            failure_ = why;
        }
        if (ok && failureTaken_) {
            // Writing works again: a later failure is worth saying again.
            failure_.clear();
            failureTaken_ = false;
        }
        if (!ok) {
            // A full disk or a locked folder often clears up: what could not
            // be written stays first in line and is tried again, so the
            // record catches up in order. Closing gives up on it.
            if (stop_) return;
            retrying_ = true;
            cv_.notify_all();
            cv_.wait_for(lock, retryInterval_, [this] { return stop_; });
            if (stop_) return;
            continue;
        }
        cv_.notify_all();
    }
}

bool FileStorage::doReplace(const std::string& bytes, std::string& why) {
    file_.close();
    if (!platform::makeFolders(folder_, why)) return false;
    const std::string fresh = path_ + ".nuevo";
    platform::CreateResult made = platform::createDurably(fresh, bytes, why);
    if (made == platform::CreateResult::InTheWay) {
        if (platform::ownPlainFile(fresh)) {
            // Ours, from a replacement cut short: the record it was for is whole.
            platform::removeFile(fresh);
        } else {
            // Someone else's file or a link: never written through, kept as it is.
            const std::string target = freeName(folder_ + "/partido-ajeno");
            if (!platform::moveAside(fresh, target)) {
                why = "hay otro archivo en el lugar de " + fresh;
                return false;
            }
            std::lock_guard lock(m_);
            setAside_ = target;
        }
        made = platform::createDurably(fresh, bytes, why);
    }
    if (made != platform::CreateResult::Ok) {
        if (made == platform::CreateResult::InTheWay) why = "hay otro archivo en el lugar de " + fresh;
        return false;
    }
    if (!platform::replace(fresh, path_, why)) {
        platform::removeFile(fresh);
        return false;
    }
    file_.setWholeSize(static_cast<std::int64_t>(bytes.size()));
    return true;
}

bool FileStorage::doAppend(const std::string& bytes, std::string& why) {
    if (!file_.isOpen() && !file_.open(path_, why)) return false;
    return file_.append(bytes, why);
}

}  // namespace tabrino::record
