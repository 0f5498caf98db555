// The events read from the match record keep their match and number when
// the program dies and takes its match back, so the broker's mark stays
// good across a crash.
#include <gtest/gtest.h>

#include "league/messages.h"
#include "league/record_events.h"
#include "script/scenario.h"
#include "support/script_lines.h"

using namespace tabrino;

namespace {

std::vector<std::string> lines(const std::string& text) { return test::scriptLines(text); }

}  // namespace

TEST(RecordEvents, NumbersAndTheMatchSurviveACrashAndRecovery) {
    script::Scenario first;
    auto o =
        first.run(lines("start\npick Form1.tramos \"Sub 9\"\nclick Form1.a\nwait 3\nclick Form1.gollocal\n"
                        "wait 2\nclick Form1.golvisita\n"));
    ASSERT_TRUE(o.passed) << o.line << " " << o.message;
    const league::RecordEvents before = league::readRecordEvents(first.storage().bytes);
    ASSERT_TRUE(before.readable);
    ASSERT_FALSE(before.events.empty());

    // The laptop dies; the next run takes the match back from the record.
    script::Scenario second;
    second.storage().exists = true;
    second.storage().bytes = first.storage().bytes;
    o = second.run(lines("answer yes\nstart\nclick Form1.gollocal\n"));
    ASSERT_TRUE(o.passed) << o.line << " " << o.message;
    const league::RecordEvents after = league::readRecordEvents(second.storage().bytes);

    ASSERT_GT(after.events.size(), before.events.size());
    for (std::size_t i = 0; i < before.events.size(); ++i) {
        EXPECT_EQ(after.events[i].matchId, before.events[i].matchId) << i;
        EXPECT_EQ(after.events[i].seq, i + 1);
        EXPECT_EQ(league::eventJson(after.events[i]), league::eventJson(before.events[i])) << i;
    }
    EXPECT_EQ(after.currentMatch, before.currentMatch);
    EXPECT_EQ(after.events.back().event.kind, report::Kind::Goal);
    const auto goals = league::lastGoals(after, 3);
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[0].event.home, 2);  // newest first
    EXPECT_EQ(goals[2].event.home, 1);
    EXPECT_EQ(goals[2].event.away, 0);
}

TEST(RecordEvents, ADamagedRecordIsNotTrusted) {
    const league::RecordEvents r = league::readRecordEvents("TABRINO-REGISTRO 1\nbasura\totra\n00000000\tx\n");
    EXPECT_FALSE(r.readable);
    EXPECT_TRUE(r.events.empty());
}

TEST(RecordEvents, AMatchIsNamedByItsFirstInstantInUtcToTheMillisecond) {
    // The same name on every system and in every time zone.
    EXPECT_EQ(league::matchId(1710007200123), "2024-03-09T18:00:00.123Z");
    EXPECT_EQ(league::matchId(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(league::matchId(951868799999), "2000-02-29T23:59:59.999Z");
}
