// The other process of the platform tests, started in the test's folder:
//   write-and-die FOLDER COUNT  queues COUNT numbered entries on the match
//                               record and ends at once, its writer thread
//                               still busy, as a crash or a power cut would;
//   hold-lock FOLDER            takes the single-copy lock, says "taken" or
//                               "refused" in FOLDER/state, and ends abruptly
//                               once FOLDER/go appears, the lock still held.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "record/file_storage.h"
#include "record/journal.h"

using namespace tabrino;

namespace {

record::Entry numbered(long n) {
    // Entries of varying length, so the cut lands anywhere in one.
    record::Entry e{"accion", n, std::to_string(n), "1", "19:54", {}};
    for (long k = 0; k < n % 7 + 1; ++k) e.changes.push_back({"Form1.c.text", "01", std::string(n % 50, 'x')});
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string what = argv[1], folder = argv[2];
    if (what == "write-and-die" && argc == 4) {
        const long count = std::atol(argv[3]);
        record::FileStorage storage(folder);
        storage.reset(record::header());
        storage.flush();
        for (long n = 0; n < count; ++n) storage.append(record::encode(numbered(n)));
        std::_Exit(0);  // no destructor runs: the writes in flight are cut
    }
    if (what == "hold-lock") {
        platform::SingleCopyLock lock(folder + "/tabrino.lock");
        const bool taken = lock.take() == platform::SingleCopyLock::Result::Taken;
        { std::ofstream(platform::pathOf(folder + "/state"), std::ios::binary) << (taken ? "taken" : "refused"); }
        // Waits for the test's word; a test gone for good does not leave this behind.
        for (int i = 0; i < 60000 && !platform::exists(folder + "/go"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::_Exit(taken ? 0 : 1);  // the lock is not given back: the system drops it
    }
    return 2;
}
