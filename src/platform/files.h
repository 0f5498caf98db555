#pragma once
// The files and folders the match record and the single-copy lock need,
// the same on every system: paths are UTF-8, bytes are written as given (no
// line-end translation), nothing ever follows a link, and a write said to be
// done is on the disk. One implementation per system (posix/, windows/).
#include <cstdint>
#include <filesystem>
#include <string>

namespace tabrino::platform {

// A UTF-8 path as the standard library's path, for its streams and file
// calls: a narrow string alone is read in the system's code page on
// Windows, and a user folder named with accents would not be found.
inline std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Creates the folder and its parents, for this user only; false with the
// reason in Spanish.
bool makeFolders(const std::string& folder, std::string& why);

// A folder this user owns and nobody else may write into (so nobody can
// plant or swap files in it), and not a link. An existing one of ours left
// open to others is closed up first.
bool privateFolder(const std::string& folder);

enum class ReadResult { Missing, Ok, Failed, NotAPlainFile };
// Reads a whole plain file; a link or anything else in its place is
// reported as such and never opened.
ReadResult readPlainFile(const std::string& path, std::string& bytes);

enum class CreateResult { Ok, InTheWay, Failed };
// Makes a new file holding `bytes`, flushed to the disk. Something already
// at `path` (a file, a link, anything) is left alone: InTheWay.
CreateResult createDurably(const std::string& path, const std::string& bytes, std::string& why);

// Renames `from` over `to`, replacing whatever `to` was (a link is
// replaced, not followed), and makes the rename itself durable.
bool replace(const std::string& from, const std::string& to, std::string& why);

// Renames `from` to `to` only when nothing is at `to`; a link at `from` is
// moved as the link.
bool moveAside(const std::string& from, const std::string& to);

// True when anything at all, a dangling link included, is at `path`.
bool exists(const std::string& path);

// A plain file of this user with no other name (no link, no hard link
// to someone's file): what a cut write of ours leaves behind.
bool ownPlainFile(const std::string& path);

void removeFile(const std::string& path);

// A plain file open for adding at its end. Each addition is on the disk
// when append returns true; a failed one is cut off again, so no half
// entry stays before the next good one (and one that could not be cut off
// then is cut off before the next addition).
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile() { close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens an existing plain file; a link is refused.
    bool open(const std::string& path, std::string& why);
    bool append(const std::string& bytes, std::string& why);
    void close();
    bool isOpen() const { return handle_ != kClosed; }
    // The file's size after its last whole write, when known otherwise
    // (a replacement just made); kept across close and open.
    void setWholeSize(std::int64_t bytes) { whole_ = bytes; }

private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t handle_ = kClosed;
    std::int64_t whole_ = -1;  // unknown
};

// A file open for reading at any offset. Its identity (volume and file
// number) tells it from another file later put at the same path.
class ReadingFile {
public:
    struct Identity {
        std::uint64_t volume = 0, number = 0;
        bool operator==(const Identity&) const = default;
    };
    ReadingFile() = default;
    ~ReadingFile() { close(); }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;

    // False when missing or unreadable; size and identity are read on opening.
    bool open(const std::string& path);
    void close();
    std::int64_t size() const { return size_; }
    Identity identity() const { return identity_; }
    // Exactly `count` bytes from `at`, or false.
    bool readAt(std::int64_t at, std::size_t count, std::string& out) const;

private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t handle_ = kClosed;
    std::int64_t size_ = 0;
    Identity identity_;
};

// One running copy per user: a lock the system drops when the process ends,
// however it ends, so a crash never leaves the program locked out.
class SingleCopyLock {
public:
    enum class Result { Taken, HeldByAnother, NoSafePlace };
    // `path` is the lock file; its folder must be private to this user.
    explicit SingleCopyLock(std::string path) : path_(std::move(path)) {}
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;

    Result take();
    bool held() const { return handle_ != kClosed; }
    const std::string& path() const { return path_; }

private:
    static constexpr std::intptr_t kClosed = -1;
    std::string path_;
    std::intptr_t handle_ = kClosed;
};

}  // namespace tabrino::platform
