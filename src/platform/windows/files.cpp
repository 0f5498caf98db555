/*
 * Carries out the same file calls with the Win32 API, converting each UTF-8 path to UTF-16 at the
 * call. Opens go through openNoFollow, which opens a link (reparse point) itself rather than its
 * target, and plainFile then rejects links, folders and devices. FlushFileBuffers and
 * MOVEFILE_WRITE_THROUGH give the durability that fsync gives on POSIX. AppendFile keeps whole_ as
 * the POSIX version does, to cut off a torn tail, and SingleCopyLock locks one byte with
 * LockFileEx, which the system releases when the handle closes.
 */
#include "platform/files.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>

namespace tabrino::platform {

namespace {

// Paths are UTF-8 everywhere else; the system takes them as UTF-16, so a
// user folder named with accents is reached as it is named.
std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The operator reads these, in Spanish.
std::string reason(DWORD err) {
    // The same Spanish messages as the POSIX side; a code not listed shows its number.
    switch (err) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "el disco está lleno";
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return "no hay permiso para escribir allí";
        case ERROR_WRITE_PROTECT: return "el disco es de solo lectura";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY: return "la carpeta no existe";
        case ERROR_CANT_ACCESS_FILE:
        case ERROR_CANT_RESOLVE_FILENAME: return "en su lugar hay un enlace";
        default: return "error del sistema: " + std::to_string(err);
    }
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Either slash kind counts: "C:\a\b" gives "C:\a"; a separator at index 0 is kept, so "\x" gives
// "\".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself instead of its target, the counterpart of
// O_NOFOLLOW; the full sharing flags let others read, write, rename or delete the file while it is
// open.
HANDLE openNoFollow(const std::string& path, DWORD access, DWORD disposition) {
    return ::CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// A file proper: no link (reparse point), no folder, no device.
bool plainFile(HANDLE h, DWORD* links = nullptr) {
    // GetFileType rules out devices and pipes, and the attributes rule out links and folders; when
    // asked for, links receives the hard-link count.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info)) return false;
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (links) *links = info.nNumberOfLinks;
    return true;
}

bool writeAll(HANDLE h, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a DWORD length, so bytes go in chunks of at most 1 MiB: a 3 MiB entry
        // takes three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD n = 0;
        if (!::WriteFile(h, bytes.data() + done, chunk, &n, nullptr)) return false;
        done += n;
    }
    return true;
}

HANDLE handleOf(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

}  // namespace

// Each prefix ending at either separator is created in turn; "C:" alone is skipped, since a drive
// cannot be created.
bool makeFolders(const std::string& folder, std::string& why) {
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i != folder.size() && !isSeparator(folder[i])) continue;
        const std::string part = folder.substr(0, i);
        if (part.size() == 2 && part[1] == ':') continue;  // a drive
        if (!::CreateDirectoryW(wide(part).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            why = reason(::GetLastError());
            return false;
        }
    }
    // A file where the folder should be also gives ERROR_ALREADY_EXISTS above, so this final check
    // is what rejects it.
    const DWORD a = ::GetFileAttributesW(wide(folder).c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) {
        why = reason(ERROR_DIRECTORY);
        return false;
    }
    return true;
}

bool privateFolder(const std::string& folder) {
    // The user's own profile folders are closed to other users by their
    // access lists; what is checked here is that it is a real folder.
    const DWORD a = folder.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(wide(folder).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT);
}

ReadResult readPlainFile(const std::string& path, std::string& bytes) {
    // Unlike the POSIX open, a link opens here; plainFile then reports it as NotAPlainFile.
    HANDLE h = openNoFollow(path, GENERIC_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return ReadResult::Missing;
        return ReadResult::Failed;
    }
    if (!plainFile(h)) {
        ::CloseHandle(h);
        return ReadResult::NotAPlainFile;
    }
    bytes.clear();
    char buf[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h, buf, sizeof buf, &n, nullptr)) {
            ::CloseHandle(h);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        bytes.append(buf, n);
    }
    ::CloseHandle(h);
    return ReadResult::Ok;
}

CreateResult createDurably(const std::string& path, const std::string& bytes, std::string& why) {
    // CREATE_NEW fails with ERROR_FILE_EXISTS when anything is at the path, and that becomes
    // InTheWay.
    HANDLE h = openNoFollow(path, GENERIC_WRITE | DELETE, CREATE_NEW);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) return CreateResult::InTheWay;
        why = reason(err);
        return CreateResult::Failed;
    }
    const bool ok = writeAll(h, bytes) && ::FlushFileBuffers(h);
    const DWORD err = ::GetLastError();
    ::CloseHandle(h);
    if (!ok) {
        why = reason(err);
        ::DeleteFileW(wide(path).c_str());
        return CreateResult::Failed;
    }
    return CreateResult::Ok;
}

bool replace(const std::string& from, const std::string& to, std::string& why) {
    // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk, which stands in for the
    // POSIX folder sync; MOVEFILE_REPLACE_EXISTING replaces whatever `to` was.
    if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        why = reason(::GetLastError());
        return false;
    }
    return true;
}

bool moveAside(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when anything is at `to`, so the no-replace
    // rule needs no separate check.
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

bool exists(const std::string& path) { return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool ownPlainFile(const std::string& path) {
    HANDLE h = openNoFollow(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD links = 0;
    const bool plain = plainFile(h, &links);
    ::CloseHandle(h);
    return plain && links == 1;
}

void removeFile(const std::string& path) { ::DeleteFileW(wide(path).c_str()); }

bool AppendFile::open(const std::string& path, std::string& why) {
    close();
    // OPEN_EXISTING refuses to create the file. The handle is not opened for appending only, so
    // append moves to the end itself before each write.
    HANDLE h = openNoFollow(path, GENERIC_WRITE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        why = reason(::GetLastError());
        return false;
    }
    if (!plainFile(h)) {
        ::CloseHandle(h);
        why = reason(ERROR_CANT_ACCESS_FILE);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool AppendFile::append(const std::string& bytes, std::string& why) {
    HANDLE h = handleOf(handle_);
    LARGE_INTEGER zero{}, before{};
    const bool placed = ::SetFilePointerEx(h, zero, &before, FILE_END);
    // A torn entry left by a failed write that could not be cut off then.
    if (placed && whole_ >= 0 && before.QuadPart > whole_) {
        before.QuadPart = whole_;
        if (!::SetFilePointerEx(h, before, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) {
            why = reason(::GetLastError());
            close();
            return false;
        }
    }
    if (!placed || !writeAll(h, bytes) || !::FlushFileBuffers(h)) {
        why = reason(::GetLastError());
        // A half-written entry would sit before the next good one.
        if (placed && ::SetFilePointerEx(h, before, nullptr, FILE_BEGIN)) ::SetEndOfFile(h);
        close();
        return false;
    }
    // Only reached when placed is true, so before holds a known end, and whole_ is always updated
    // here.
    whole_ = before.QuadPart + static_cast<std::int64_t>(bytes.size());
    return true;
}

void AppendFile::close() {
    if (handle_ != kClosed) ::CloseHandle(handleOf(handle_));
    handle_ = kClosed;
}

namespace {

// The lock is on a byte far past the pid text, so the text stays readable.
constexpr DWORD kLockedByte = 0x7FFFFFFF;

}  // namespace

SingleCopyLock::~SingleCopyLock() {
    if (handle_ != kClosed) ::CloseHandle(handleOf(handle_));  // the system drops the lock with it
}

SingleCopyLock::Result SingleCopyLock::take() {
    if (held()) return Result::Taken;
    if (!privateFolder(folderOf(path_))) return Result::NoSafePlace;
    // OPEN_ALWAYS creates the lock file or reuses one left by an earlier run; a link is opened as
    // itself and then refused by plainFile.
    HANDLE h = openNoFollow(path_, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (h != INVALID_HANDLE_VALUE && !plainFile(h)) {
        ::CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
        ::SetLastError(ERROR_ACCESS_DENIED);
    }
    // ERROR_PATH_NOT_FOUND means the folder is missing, which a new file would not fix. Otherwise
    // the read-only attribute is cleared and a file or empty folder at the path is removed before
    // a CREATE_NEW open.
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_PATH_NOT_FOUND) {
        // A file we cannot open (read-only, a link, a folder): it proves
        // nothing about a running copy; a fresh one takes its place.
        ::SetFileAttributesW(wide(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(wide(path_).c_str());
        ::RemoveDirectoryW(wide(path_).c_str());
        h = openNoFollow(path_, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    }
    if (h == INVALID_HANDLE_VALUE) return Result::NoSafePlace;
    OVERLAPPED at{};
    at.Offset = kLockedByte;
    // One byte, exclusive and without waiting; ERROR_LOCK_VIOLATION or ERROR_IO_PENDING is read as
    // another handle holding it.
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD err = ::GetLastError();
        ::CloseHandle(h);
        return err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING ? Result::HeldByAnother : Result::NoSafePlace;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    // For a person looking: which process holds it. Nothing reads it back.
    const std::string pid = std::to_string(::GetCurrentProcessId()) + "\r\n";
    LARGE_INTEGER zero{};
    // The file is emptied before the pid is written, so no digits of an older, longer pid remain;
    // a failed write is ignored.
    if (::SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) && ::SetEndOfFile(h)) writeAll(h, pid);
    return Result::Taken;
}

bool ReadingFile::open(const std::string& path) {
    close();
    // No FILE_FLAG_OPEN_REPARSE_POINT here, so a link is followed to its target; full sharing
    // leaves writers unblocked.
    HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) {
        ::CloseHandle(h);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    // Size and file index each come as two 32-bit halves joined into 64 bits; volume serial plus
    // file index play the part of device and inode.
    size_ = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    identity_ = {info.dwVolumeSerialNumber,
                 (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
}

void ReadingFile::close() {
    if (handle_ != kClosed) ::CloseHandle(handleOf(handle_));
    handle_ = kClosed;
}

// Each ReadFile reads at the offset given in OVERLAPPED, split into low and high halves, at most 1
// MiB at a time; n == 0 means the file ended before count bytes, so it returns false.
bool ReadingFile::readAt(std::int64_t at, std::size_t count, std::string& out) const {
    out.resize(count);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED where{};
        const auto offset = static_cast<std::uint64_t>(at) + done;
        where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 20));
        DWORD n = 0;
        if (!::ReadFile(handleOf(handle_), out.data() + done, chunk, &n, &where) || n == 0) return false;
        done += n;
    }
    return true;
}

}  // namespace tabrino::platform
