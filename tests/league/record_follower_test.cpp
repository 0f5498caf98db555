// The record followed as it grows: what is read piece by piece, torn lines
// and all, is what a whole read gives; only the appended bytes are read;
// a record replaced or written again is read afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

#include "league/record_events.h"
#include "league/record_follower.h"
#include "platform/files.h"
#include "script/scenario.h"
#include "support/script_lines.h"

using namespace tabrino;

namespace {

std::vector<std::string> lines(const std::string& text) { return test::scriptLines(text); }

std::string recordOf(const std::string& script) {
    script::Scenario s;
    const auto o = s.run(lines(script));
    EXPECT_TRUE(o.passed) << o.line << " " << o.message;
    return s.storage().bytes;
}

const char* const kMatch =
    "start\npick Form1.tramos \"Sub 9\"\nclick Form1.a\nwait 3\nclick Form1.gollocal\nwait 2\n"
    "click Form1.golvisita\nclick Form1.faltalocal\nwait 4\nclick Form1.gollocal\nclick Form1.a\n";

std::vector<std::string> ids(const std::vector<league::NumberedEvent>& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.matchId + "#" + std::to_string(e.seq) + " " + league::eventJson(e));
    return out;
}

class Followed : public ::testing::Test {
protected:
    void SetUp() override {
        const auto dir =
            std::filesystem::temp_directory_path() / ("tabrino-seguir-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        dir_ = dir.string();
        path_ = dir_ + "/partido.registro";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void append(const std::string& bytes) { std::ofstream(path_, std::ios::binary | std::ios::app) << bytes; }
    // A new file put in place, as the record's storage replaces a record.
    void replace(const std::string& bytes) {
        std::ofstream(path_ + ".nuevo", std::ios::binary) << bytes;
        std::string why;
        ASSERT_TRUE(platform::replace(path_ + ".nuevo", path_, why)) << why;
    }
    std::string dir_, path_;
};

}  // namespace

TEST_F(Followed, PieceByPieceItReadsWhatAWholeReadGivesAndOnlyTheNewBytes) {
    const std::string all = recordOf(kMatch);
    ASSERT_GT(league::readRecordEvents(all).events.size(), 5u);
    // Pieces that cut lines anywhere, as a writer caught in the middle leaves them.
    for (std::size_t step : {1ul, 5ul, 40ul, 997ul, 100000ul}) {
        std::remove(path_.c_str());
        league::RecordFollower f(path_);
        // The lines ended so far and what a whole read of them gives, both
        // kept up as pieces come: byte by byte, working them out from the start
        // at every byte would make the check cost the square of a line's length.
        std::size_t wholeNow = 0;
        std::vector<std::string> expected;
        for (std::size_t at = 0; at < all.size(); at += step) {
            const std::size_t n = std::min(step, all.size() - at);
            append(all.substr(at, n));
            const long long before = f.bytesRead();
            const auto change = f.look();
            ASSERT_TRUE(change == league::RecordFollower::Change::None ||
                        change == league::RecordFollower::Change::Grew)
                << step << " " << at;
            // What was appended, and the torn line left before it, read again; nothing more.
            const std::size_t wholeBefore = wholeNow;
            EXPECT_EQ(f.bytesRead() - before, static_cast<long long>(at - wholeBefore + n)) << step << " " << at;
            const std::size_t lastBreak = std::string_view(all).substr(at, n).rfind('\n');
            if (lastBreak != std::string_view::npos) {
                wholeNow = at + lastBreak + 1;
                expected = ids(league::readRecordEvents(all.substr(0, wholeNow)).events);
            }
            EXPECT_EQ(ids(f.events()), expected) << step << " " << at;
        }
        EXPECT_EQ(ids(f.events()), ids(league::readRecordEvents(all).events)) << step;
        EXPECT_EQ(f.currentMatch(), league::readRecordEvents(all).currentMatch) << step;
        EXPECT_EQ(f.look(), league::RecordFollower::Change::None) << step;
    }
}

TEST_F(Followed, ARecordReplacedOrWrittenAgainIsReadFromItsStart) {
    const std::string first = recordOf(kMatch);
    // Another match, begun later: another identity.
    const std::string second = recordOf("start\nwait 50\npick Form1.tramos \"Sub 9\"\nclick Form1.golvisita\n");
    const struct {
        const char* name;
        bool newFile;  // replaced under the same name, or written over in place
        std::string bytes;
    } cases[] = {
        {"a new record in place of the old one", true, second},
        {"a new record written over the old one, longer", false,
         second + second.substr(second.find('\n') + 1) + second.substr(second.find('\n') + 1) +
             second.substr(second.find('\n') + 1)},
        {"the same record written again, longer (a recovery)", true, first + first.substr(first.find('\n') + 1)},
    };
    for (const auto& c : cases) {
        if (!c.newFile) {
            ASSERT_GT(c.bytes.size(), first.size()) << c.name;
        }
        std::remove(path_.c_str());
        append(first);
        league::RecordFollower f(path_);
        ASSERT_EQ(f.look(), league::RecordFollower::Change::Grew) << c.name;
        if (c.newFile)
            replace(c.bytes);
        else
            std::ofstream(path_, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(f.look(), league::RecordFollower::Change::Restarted) << c.name;
        EXPECT_EQ(ids(f.events()), ids(league::readRecordEvents(c.bytes).events)) << c.name;
    }
    // A damaged record read afresh leaves what was read before standing.
    std::remove(path_.c_str());
    append(first);
    league::RecordFollower f(path_);
    f.look();
    const auto before = ids(f.events());
    replace("TABRINO-REGISTRO 1\nbasura\n00000000\tx\n");
    EXPECT_EQ(f.look(), league::RecordFollower::Change::Unreadable);
    EXPECT_EQ(ids(f.events()), before);
}
