// The machine's services as a laptop meets them, the same on Linux and on
// Windows (this file is also cross built and run under wine): a match
// record cut mid-write by a dying process comes back whole and goes on; a
// second running copy is refused while the first lives, and let in once it
// is gone, however it went; a user folder named with accents holds the
// record and the lock under its own name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "record/file_storage.h"
#include "record/journal.h"

using namespace tabrino;
namespace fs = std::filesystem;

namespace {

// Windows (wine included) writes its paths with backslashes.
const bool kWindows = fs::path::preferred_separator == '\\';

std::string utf8(const fs::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

// A folder of its own under the test's working folder: the child program
// is started from there and finds it by the same relative name.
struct Folder {
    std::string name = "platform-" + std::to_string(std::random_device{}());
    Folder() {
        fs::remove_all(name);
        fs::create_directories(name);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(name, ignored);
    }
};

// Runs the child program in the working folder; its exit status.
int child(const std::string& args) {
    const std::string program = (fs::current_path() / TABRINO_PLATFORM_CHILD).string();
    return std::system((program + " " + args).c_str());
}

std::string slurp(const std::string& path) {
    std::ifstream in(platform::pathOf(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

record::Entry goal(long n) {
    return record::Entry{"accion", n, "Form1.gollocal.Click", "1", "19:54", {{"Form1.gollocal.text", "", "1"}}};
}

}  // namespace

TEST(PlatformRecord, CutMidWriteByADyingProcessReadsBackWholeAndTheMatchGoesOn) {
    for (const long count : {1L, 40L, 400L, 4000L}) {
        SCOPED_TRACE("entries queued before the end: " + std::to_string(count));
        Folder f;
        ASSERT_EQ(child("write-and-die " + f.name + " " + std::to_string(count)), 0);
        const std::string path = f.name + "/partido.registro";
        const std::string left = slurp(path);
        const record::Journal cut = record::read(left);
        // What reached the disk is the first entries in order, at most the
        // last of them cut short: never a hole, never a damaged record.
        ASSERT_EQ(cut.fault, record::Fault::None);
        for (std::size_t i = 0; i < cut.entries.size(); ++i) ASSERT_EQ(cut.entries[i].action, std::to_string(i));
        EXPECT_LE(cut.entries.size(), static_cast<std::size_t>(count));

        // The next start: the whole entries kept, a mark of the recovery,
        // and the match goes on in the same record.
        {
            record::FileStorage storage(f.name);
            std::string bytes;
            ASSERT_EQ(storage.read(bytes), RecordStorage::Read::Ok);
            const record::Journal j = record::read(bytes);
            storage.reset(bytes.substr(0, j.wholeBytes) + record::encode({"recuperado", 1, "", "", "", {}}));
            storage.append(record::encode(goal(99)));
            storage.flush();
            EXPECT_EQ(storage.takeFailure(), "");
        }
        const record::Journal back = record::readFile(path);
        ASSERT_EQ(back.fault, record::Fault::None);
        EXPECT_FALSE(back.tornTail);
        ASSERT_EQ(back.entries.size(), cut.entries.size() + 2);
        EXPECT_EQ(back.entries[cut.entries.size()].kind, "recuperado");
        EXPECT_EQ(back.entries.back(), goal(99));
        EXPECT_FALSE(platform::exists(path + ".nuevo"));
    }
}

TEST(PlatformLock, ASecondCopyIsRefusedWhileTheFirstLivesAndLetInOnceItDies) {
    Folder f;
    const std::string lockPath = f.name + "/tabrino.lock";
    std::thread first([&] { child("hold-lock " + f.name); });
    const bool started = waitFor([&] { return slurp(f.name + "/state") == "taken"; });
    if (started) {
        platform::SingleCopyLock second(lockPath);
        EXPECT_EQ(second.take(), platform::SingleCopyLock::Result::HeldByAnother);
        EXPECT_FALSE(second.held());
    }
    { std::ofstream(platform::pathOf(f.name + "/go")) << "go"; }
    first.join();  // it ended without giving the lock back
    ASSERT_TRUE(started) << "the first copy said: " << slurp(f.name + "/state");
    platform::SingleCopyLock next(lockPath);
    EXPECT_EQ(next.take(), platform::SingleCopyLock::Result::Taken) << "a dead copy leaves no lock behind";
    platform::SingleCopyLock third(lockPath);
    EXPECT_EQ(third.take(), platform::SingleCopyLock::Result::HeldByAnother) << "nor does a second one in-process";
}

TEST(PlatformFolders, AUserFolderNamedWithAccentsHoldsTheRecordAndTheLock) {
    // Where the program keeps its data for a user called José Núñez.
    const std::string tag = std::to_string(std::random_device{}());
    const fs::path home = kWindows ? fs::path(u8"C:/users/José Núñez " + std::u8string(tag.begin(), tag.end()))
                                   : fs::temp_directory_path() / ("tabrino-" + tag) / u8"home" / u8"josé";
    const fs::path data = home / u8"AppData" / u8"Local" / u8"Tabrino de Hockey";
    const std::string folder = utf8(data);
    std::string why;
    ASSERT_TRUE(platform::makeFolders(folder, why)) << why;
    EXPECT_TRUE(platform::privateFolder(folder));
    {
        record::FileStorage storage(folder);
        storage.reset(record::header() + record::encode(goal(1)));
        storage.append(record::encode(goal(2)));
        storage.flush();
        EXPECT_EQ(storage.takeFailure(), "");
        platform::SingleCopyLock lock(folder + "/tabrino-de-hockey.lock");
        EXPECT_EQ(lock.take(), platform::SingleCopyLock::Result::Taken);
    }
    const record::Journal j = record::readFile(folder + "/partido.registro");
    ASSERT_EQ(j.fault, record::Fault::None);
    ASSERT_EQ(j.entries.size(), 2u);
    EXPECT_EQ(j.entries.back(), goal(2));
    // The names on the disk are the names asked for, not their bytes read
    // in some other code page.
    bool found = false;
    for (const auto& e : fs::directory_iterator(home.parent_path()))
        found = found || e.path().filename().u8string() == home.filename().u8string();
    EXPECT_TRUE(found) << "no folder named " << utf8(home.filename());
    EXPECT_TRUE(fs::is_regular_file(data / u8"partido.registro"));
    fs::remove_all(kWindows ? home : home.parent_path().parent_path());
}
