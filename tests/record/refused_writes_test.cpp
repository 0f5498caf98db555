// Writes the disk refuses for a while (full, or a folder turned read-only):
// they are kept and go in once the disk takes them again, in order and
// whole, and none of this run's entries lands on the last run's record.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "record/file_storage.h"
#include "record/journal.h"

using namespace tabrino::record;
namespace fs = std::filesystem;

namespace {

Entry numbered(long n) { return {"accion", n, std::to_string(n), "1", "19:54", {{"Form1.b.text", "00", "59"}}}; }

bool waitFor(const std::function<bool()>& done, int limitMs = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string contents(const fs::path& file) {
    std::string bytes;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return bytes;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// A file may not grow past `bytes` while this lives: the kernel refuses the
// rest of a write (a short write, then an error), as a full disk does.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{bytes, old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old); }
};

// Permission bits bind root too while this lives (on this thread and the
// threads it starts): tests run as root in containers.
struct BoundByPermissions {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    BoundByPermissions() {
        ::syscall(SYS_capget, &head, saved);
        __user_cap_data_struct now[2] = {saved[0], saved[1]};
        now[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        ::syscall(SYS_capset, &head, now);
    }
    ~BoundByPermissions() { ::syscall(SYS_capset, &head, saved); }
};

struct Folder {
    fs::path path;
    explicit Folder(const std::string& name) : path(fs::current_path() / (name + std::to_string(::getpid()))) {
        fs::remove_all(path);
    }
    ~Folder() {
        std::error_code gone;
        fs::permissions(path, fs::perms::owner_all, gone);
        fs::remove_all(path);
    }
    fs::path record() const { return path / "partido.registro"; }
};

}  // namespace

TEST(FileStorageFaults, WritesTheDiskRefusedGoInInOrderOnceItHasRoom) {
    Folder folder("full-disk-");
    std::string all = header();
    {
        FileStorage storage(folder.path.string());
        storage.setRetryInterval(std::chrono::milliseconds(20));
        storage.reset(all);
        for (long n = 0; n < 10; ++n) {
            all += encode(numbered(n));
            storage.append(encode(numbered(n)));
        }
        storage.flush();
        ASSERT_EQ(contents(folder.record()), all);
        const std::string beforeFull = all;
        {
            // Room for half an entry more: the next write is cut short.
            FileSizeLimit full(all.size() + encode(numbered(10)).size() / 2);
            for (long n = 10; n < 40; ++n) {
                all += encode(numbered(n));
                storage.append(encode(numbered(n)));
            }
            storage.flush();  // does not wait for the disk to have room
            EXPECT_FALSE(storage.takeFailure().empty()) << "the failure is said";
            // What is on the disk meanwhile is whole: no torn entry before
            // the ones still to come.
            EXPECT_EQ(contents(folder.record()), beforeFull);
        }
        // Room again: the forty entries are there, in order, with no gap.
        EXPECT_TRUE(waitFor([&] { return contents(folder.record()) == all; }))
            << readFile(folder.record().string()).entries.size() << " entries on disk";
        all += encode(numbered(40));
        storage.append(encode(numbered(40)));
    }
    const Journal j = readFile(folder.record().string());
    EXPECT_EQ(j.fault, Fault::None);
    EXPECT_FALSE(j.tornTail);
    ASSERT_EQ(j.entries.size(), 41u);
    for (long n = 0; n <= 40; ++n) EXPECT_EQ(j.entries[static_cast<std::size_t>(n)], numbered(n));
}

// The last run's record is writable but its folder is not: the new record
// cannot replace it, so this run's entries wait instead of landing after
// the last run's; once the folder can be written they all go in.
TEST(FileStorageFaults, AReadOnlyFolderGetsThisRunsRecordOnceItCanBeWritten) {
    Folder folder("read-only-");
    const std::string lastRun = header() + encode(numbered(100));
    {
        FileStorage storage(folder.path.string());
        storage.reset(lastRun);
        storage.flush();
    }
    ASSERT_EQ(contents(folder.record()), lastRun);
    fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string thisRun = header() + encode(numbered(0)) + encode(numbered(1));
    {
        BoundByPermissions asUser;
        FileStorage storage(folder.path.string());
        storage.setRetryInterval(std::chrono::milliseconds(20));
        storage.reset(header() + encode(numbered(0)));
        storage.append(encode(numbered(1)));
        storage.flush();
        EXPECT_EQ(storage.takeFailure(), "no hay permiso para escribir allí");
        EXPECT_EQ(contents(folder.record()), lastRun) << "an entry of this run went onto the last run's record";
        fs::permissions(folder.path, fs::perms::owner_all);
        EXPECT_TRUE(waitFor([&] { return contents(folder.record()) == thisRun; })) << contents(folder.record());
    }
    EXPECT_EQ(contents(folder.record()), thisRun);
}
