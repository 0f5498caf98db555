// The events on their way to the broker: the mark moves only over events
// the broker holds, in order, and whatever was past it goes again.
#include <gtest/gtest.h>

#include "league/outbox.h"

using namespace tabrino::league;

namespace {

std::vector<Outgoing> events(const std::string& match, int count, int from = 1) {
    std::vector<Outgoing> v;
    for (int i = 0; i < count; ++i) v.push_back({match, static_cast<std::uint64_t>(from + i), {}});
    return v;
}

// Hands over everything allowed; the message ids given, from `firstId`.
std::vector<std::uint64_t> handOver(Outbox& o, int& nextId) {
    std::vector<std::uint64_t> seqs;
    while (const Outgoing* e = o.next()) {
        seqs.push_back(e->seq);
        o.handedOver(nextId++);
    }
    return seqs;
}

}  // namespace

TEST(Outbox, TheMarkMovesOverAcknowledgedEventsInOrderOnly) {
    Outbox o;
    o.setEvents(events("A", 5));
    int id = 100;
    EXPECT_EQ(handOver(o, id), (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    // Acknowledged 2 and 3 before 1: nothing is done until 1 is.
    EXPECT_FALSE(o.acknowledged(101));
    EXPECT_FALSE(o.acknowledged(102));
    EXPECT_EQ(o.mark(), Mark{});
    EXPECT_TRUE(o.acknowledged(100));
    EXPECT_EQ(o.mark(), (Mark{"A", 3}));
    EXPECT_FALSE(o.acknowledged(100)) << "the same acknowledgement twice";
    EXPECT_EQ(o.pending(), 2u);

    // The link dies with 4 and 5 unacknowledged: a late acknowledgement of
    // the old link moves nothing, and the next link sends 4 and 5 again.
    o.restart();
    EXPECT_FALSE(o.acknowledged(103));
    EXPECT_EQ(handOver(o, id), (std::vector<std::uint64_t>{4, 5}));
    EXPECT_TRUE(o.acknowledged(105));
    EXPECT_TRUE(o.acknowledged(106));
    EXPECT_EQ(o.mark(), (Mark{"A", 5}));
    EXPECT_EQ(o.next(), nullptr);
}

TEST(Outbox, ARunStartedAgainGoesOnFromItsMark) {
    const struct {
        const char* name;
        Mark mark;
        std::vector<Outgoing> record;
        std::vector<std::uint64_t> sent;
    } cases[] = {
        {"no mark yet", {}, events("A", 3), {1, 2, 3}},
        {"mark inside the match", {"A", 2}, events("A", 4), {3, 4}},
        {"mark on an earlier match of the record",
         {"A", 3},
         [] {
             auto v = events("A", 3);
             auto w = events("B", 2);
             v.insert(v.end(), w.begin(), w.end());
             return v;
         }(),
         {1, 2}},
        {"mark of a match no longer in the record", {"Z", 9}, events("B", 2), {1, 2}},
        {"a mark that cannot be read", parseMark("partido\nbasura"), events("A", 2), {1, 2}},
    };
    for (const auto& c : cases) {
        Outbox o;
        o.setMark(c.mark);
        o.setEvents(c.record);
        int id = 1;
        EXPECT_EQ(handOver(o, id), c.sent) << c.name;
    }
    EXPECT_EQ(parseMark(markText({"2026-03-09T18:00:05.120Z", 42})), (Mark{"2026-03-09T18:00:05.120Z", 42}));
}

TEST(Outbox, TheRecordGrowingKeepsWhatIsInFlightAndTheWindowHoldsTheRest) {
    Outbox o;
    o.setEvents(events("A", 2));
    int id = 1;
    EXPECT_EQ(handOver(o, id).size(), 2u);
    o.append(events("A", Outbox::kWindow + 8, 3));
    // Two in flight already: the window lets kWindow - 2 more go.
    EXPECT_EQ(handOver(o, id).size(), Outbox::kWindow - 2);
    EXPECT_TRUE(o.acknowledged(1));
    EXPECT_EQ(handOver(o, id), (std::vector<std::uint64_t>{Outbox::kWindow + 1}));
}
