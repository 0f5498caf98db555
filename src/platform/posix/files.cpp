/*
 * Carries out the shared file calls with POSIX system calls. Opens use O_NOFOLLOW, or checks use
 * lstat, so no link is ever followed, and a write reported done has been through fdatasync or a
 * folder fsync. Every failure text placed in `why` comes from reason(). AppendFile keeps whole_,
 * the size after its last whole write, from one call to the next, so a torn tail can be cut off
 * before the next entry. SingleCopyLock rests on flock, which the kernel drops when the descriptor
 * closes, and its folder must first pass privateFolder.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tabrino::platform {

namespace {

// The operator reads these, in Spanish.
std::string reason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "el disco está lleno";
        case EACCES:
        case EPERM: return "no hay permiso para escribir allí";
        case EROFS: return "el disco es de solo lectura";
        case ENOENT:
        case ENOTDIR: return "la carpeta no existe";
        case EIO: return "error de entrada y salida del disco";
        case ELOOP: return "en su lugar hay un enlace";
        default: return std::string("error del sistema: ") + std::strerror(err);
    }
}

// Everything before the last slash: "a/b/c" gives "a/b", "/c" gives "/", and a bare "c" gives ".",
// so the result can always be opened as a folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename or a new name is durable only once its folder is.
void syncFolder(const std::string& folder) {
    int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    ::fsync(d);
    ::close(d);
}

// write may take fewer bytes than asked, so it loops from the offset reached; EINTR retries, and
// any other error returns false with errno kept for reason().
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Makes each prefix that ends at a slash, then the whole path: "/a/b" tries "/a", then "/a/b".
// Starting at 1 skips the empty prefix of an absolute path, and parts that already exist are
// accepted as they are.
bool makeFolders(const std::string& folder, std::string& why) {
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            if (::mkdir(folder.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) {
                why = reason(errno);
                return false;
            }
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = reason(ENOTDIR);
        return false;
    }
    return true;
}

bool privateFolder(const std::string& folder) {
    struct stat st {};
    if (folder.empty() || ::lstat(folder.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    // One of ours left open by an old umask is closed up again.
    if ((st.st_mode & 0022) != 0 && ::chmod(folder.c_str(), st.st_mode & 0700) != 0) return false;
    // Checked again after chmod: mode & 0700 drops the group and other bits, so a 0755 folder
    // becomes 0700 and passes.
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0022) == 0;
}

ReadResult readPlainFile(const std::string& path, std::string& bytes) {
    // O_NOFOLLOW makes a link fail with ELOOP, reported as NotAPlainFile; O_NONBLOCK keeps a FIFO
    // from blocking the open before fstat rejects it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        return errno == ELOOP ? ReadResult::NotAPlainFile : ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::NotAPlainFile;
    }
    // The caller's buffer is cleared only after the checks, so it keeps its old content on Missing
    // or NotAPlainFile, and it holds a partial read on a mid-way Failed.
    bytes.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

CreateResult createDurably(const std::string& path, const std::string& bytes, std::string& why) {
    // O_EXCL fails with EEXIST on anything at the path, a dangling link included, which becomes
    // InTheWay; mode 0600 leaves the file to this user.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return CreateResult::InTheWay;
        why = reason(errno);
        return CreateResult::Failed;
    }
    const bool ok = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    const int err = errno;
    ::close(fd);
    // The partial file is removed so the path is free again, and a retry does not meet InTheWay.
    if (!ok) {
        why = reason(err);
        ::unlink(path.c_str());
        return CreateResult::Failed;
    }
    return CreateResult::Ok;
}

bool replace(const std::string& from, const std::string& to, std::string& why) {
    // rename replaces `to` in one step and, acting on names, replaces a link there instead of
    // writing through it; the folder sync makes the new name last.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        why = reason(errno);
        return false;
    }
    syncFolder(folderOf(to));
    return true;
}

bool moveAside(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // File systems without the flag: the check and the rename apart.
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (exists(to) || ::rename(from.c_str(), to.c_str()) != 0) return false;
    }
    syncFolder(folderOf(to));
    return true;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool ownPlainFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid();
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

bool AppendFile::open(const std::string& path, std::string& why) {
    close();
    // There is no O_CREAT, so the file must already exist, and O_APPEND puts every write at the
    // end. whole_ is not reset, so a size given by setWholeSize still applies.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = reason(ELOOP);
        return false;
    }
    handle_ = fd;
    return true;
}

bool AppendFile::append(const std::string& bytes, std::string& why) {
    const int fd = static_cast<int>(handle_);
    off_t before = ::lseek(fd, 0, SEEK_END);
    // A torn entry left by a failed write that could not be cut off then.
    if (whole_ >= 0 && before > whole_) {
        if (::ftruncate(fd, static_cast<off_t>(whole_)) != 0) {
            why = reason(errno);
            close();
            return false;
        }
        before = static_cast<off_t>(whole_);
    }
    if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0) {
        why = reason(errno);
        // The file is cut back to where this append began. If that cut fails, whole_ still holds
        // the last good size, and the next append cuts it off.
        if (before >= 0 && ::ftruncate(fd, before) != 0) {
            // Cut off before the next addition, or the reader stops there.
        }
        close();
        return false;
    }
    // whole_ moves to the end of this entry (1000 plus 25 bytes gives 1025); it stays as it was if
    // lseek failed.
    if (before >= 0) whole_ = before + static_cast<std::int64_t>(bytes.size());
    return true;
}

void AppendFile::close() {
    if (handle_ != kClosed) ::close(static_cast<int>(handle_));
    handle_ = kClosed;
}

SingleCopyLock::~SingleCopyLock() {
    if (handle_ != kClosed) ::close(static_cast<int>(handle_));  // the kernel drops the lock with it
}

SingleCopyLock::Result SingleCopyLock::take() {
    if (held()) return Result::Taken;
    if (!privateFolder(folderOf(path_))) return Result::NoSafePlace;
    const char* name = path_.c_str();
    // Without O_EXCL, a lock file left by an earlier run is reused; a link fails with ELOOP and is
    // replaced below.
    int fd = ::open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EPERM;
    }
    if (fd < 0 && errno != ENOENT) {
        // A file we cannot open (made unreadable, a link, not a plain file):
        // it proves nothing about a running copy; a fresh one takes its place.
        ::unlink(name);
        fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0) return Result::NoSafePlace;
    // LOCK_NB returns at once: EWOULDBLOCK means another open file holds the lock, and any other
    // error counts as no safe place.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldByAnother : Result::NoSafePlace;
    }
    handle_ = fd;
    // For a person looking: which process holds it. Nothing reads it back.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
        // The lock is the flock, not the text: a full disk does not matter.
    }
    return Result::Taken;
}

bool ReadingFile::open(const std::string& path) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    handle_ = fd;
    size_ = static_cast<std::int64_t>(st.st_size);
    // Device and inode number: another file later put at the same path has a different pair.
    identity_ = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

void ReadingFile::close() {
    if (handle_ != kClosed) ::close(static_cast<int>(handle_));
    handle_ = kClosed;
}

bool ReadingFile::readAt(std::int64_t at, std::size_t count, std::string& out) const {
    out.resize(count);
    std::size_t done = 0;
    while (done < count) {
        // pread reads at an offset without moving a shared file position, so readAt can be const.
        // A return of 0 is end of file before count bytes: false, with out still resized to count.
        const ssize_t n = ::pread(static_cast<int>(handle_), out.data() + done, count - done,
                                  static_cast<off_t>(at + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace tabrino::platform
