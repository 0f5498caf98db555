// The record never writes through a link it did not make: a link planted
// where the record or its replacement goes is moved aside as the link, the
// file it points to is left as it was, and the record stays a plain file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "record/file_storage.h"
#include "record/journal.h"

using namespace tabrino::record;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of its own in the system's temporary folder, made empty.
fs::path freshFolder(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("tabrino-" + name + "-" + std::to_string(std::random_device{}()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

Entry goal(long n) {
    return Entry{"accion", n, "Form1.gollocal.Click", "1", "19:54", {{"Form1.gollocal.text", "", "1"}}};
}

}  // namespace

TEST(RecordLinks, ALinkInTheRecordsWayIsMovedAsideAndItsTargetLeftAlone) {
    const std::string letter = "Querida abuela:\nel partido es el sábado.\n";
    for (const char* planted : {"partido.registro.nuevo", "partido.registro"}) {
        SCOPED_TRACE(planted);
        const fs::path home = freshFolder("links");
        const fs::path folder = home / "datos";
        fs::create_directories(folder);
        const fs::path other = home / "carta.txt";
        { std::ofstream(other, std::ios::binary) << letter; }
        // The last run's record: a match on the board.
        const std::string last = header() + encode(goal(1));
        { std::ofstream(folder / "partido.registro", std::ios::binary) << last; }
        std::error_code linkError;
        if (fs::path(planted) == "partido.registro") fs::remove(folder / planted);
        fs::create_symlink(other, folder / planted, linkError);
        if (linkError) GTEST_SKIP() << "this system makes no links: " << linkError.message();
        {
            FileStorage storage(folder.string());
            std::string bytes;
            const auto read = storage.read(bytes);
            if (fs::path(planted) == "partido.registro") {
                // Not opened, not followed: said as a foreign file and moved aside as the link.
                ASSERT_EQ(read, tabrino::RecordStorage::Read::Foreign);
                const std::string kept = storage.keepAside("dañado", "20240309-180000");
                ASSERT_FALSE(kept.empty());
                EXPECT_TRUE(fs::is_symlink(kept));
                bytes = header();
            } else {
                ASSERT_EQ(read, tabrino::RecordStorage::Read::Ok);
                EXPECT_EQ(bytes, last);
            }
            // What a recovery does: the record rewritten whole, then the match goes on.
            storage.reset(bytes);
            storage.append(encode(goal(2)));
            storage.flush();
            EXPECT_EQ(storage.takeFailure(), "");
            if (fs::path(planted) == "partido.registro.nuevo") {
                const std::string aside = storage.takeSetAside();
                ASSERT_FALSE(aside.empty()) << "the operator hears of the link moved aside";
                EXPECT_TRUE(fs::is_symlink(aside));
                EXPECT_EQ(fs::read_symlink(aside), other);
            }
            EXPECT_EQ(storage.takeSetAside(), "");
        }
        EXPECT_EQ(slurp(other), letter);
        EXPECT_FALSE(fs::is_symlink(folder / "partido.registro"));
        EXPECT_TRUE(fs::is_regular_file(folder / "partido.registro"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "partido.registro.nuevo")));
        const Journal j = readFile((folder / "partido.registro").string());
        ASSERT_EQ(j.fault, Fault::None);
        EXPECT_EQ(j.entries.back(), goal(2));
        fs::remove_all(home);
    }
}

TEST(RecordLinks, AReplacementCutShortIsClearedWithoutAWord) {
    const fs::path folder = freshFolder("leftover");
    { std::ofstream(folder / "partido.registro.nuevo", std::ios::binary) << header() << "accion 12"; }
    {
        FileStorage storage(folder.string());
        storage.reset(header() + encode(goal(1)));
        storage.flush();
        EXPECT_EQ(storage.takeFailure(), "");
        EXPECT_EQ(storage.takeSetAside(), "");
    }
    EXPECT_EQ(readFile((folder / "partido.registro").string()).entries.at(0), goal(1));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}
