/*
 * Maps each role to the action ids its devices may send, kept as fixed lists of catalogue ids. The
 * timekeeper gets the clock and horn, the scorer each team's goals, fouls, cards, time-outs and
 * suspension ends, and possession its one restart. The full table gets all of these plus the
 * period and the shoot-out. Lookups are linear string comparisons, and actionsOf filters the
 * catalogue through allows, so its order follows the catalogue, not these lists.
 */
#include "table/roles.h"

#include <algorithm>
#include <array>

namespace tabrino::table {

namespace {

constexpr std::array kClock = {
    "clock", "clock_minute_up", "clock_minute_down", "clock_second_up", "clock_second_down", "clock_reset", "horn"};
constexpr std::array kScorer = {"home_goal",
                                "home_goal_undo",
                                "home_foul",
                                "home_foul_undo",
                                "home_blue_card",
                                "home_blue_card_undo",
                                "home_red_card",
                                "home_red_card_undo",
                                "home_timeout",
                                "home_timeout_undo",
                                "home_timeout_cancel",
                                "home_suspension_1_end",
                                "home_suspension_2_end",
                                "away_goal",
                                "away_goal_undo",
                                "away_foul",
                                "away_foul_undo",
                                "away_blue_card",
                                "away_blue_card_undo",
                                "away_red_card",
                                "away_red_card_undo",
                                "away_timeout",
                                "away_timeout_undo",
                                "away_timeout_cancel",
                                "away_suspension_1_end",
                                "away_suspension_2_end"};
constexpr std::array kPossession = {"possession_restart"};
// The whole table also moves the match on: the period and the shoot-out board.
constexpr std::array kFullOnly = {"period", "shootout"};

// Linear search comparing each entry, as a C string, against the id; an id absent from every list
// is refused by every role.
template <std::size_t N>
bool in(const std::array<const char*, N>& set, std::string_view id) {
    return std::any_of(set.begin(), set.end(), [&](const char* s) { return id == s; });
}

}  // namespace

const std::vector<Role>& roles() {
    // Built once on first call and kept for the program's life, so callers may hold the reference.
    static const std::vector<Role> all = {Role::Timekeeper, Role::Scorer, Role::Possession, Role::Full};
    return all;
}

const char* roleName(Role r) {
    switch (r) {
        case Role::Timekeeper: return "Cronometrador";
        case Role::Scorer: return "Anotador";
        case Role::Possession: return "Posesión";
        case Role::Full: return "Mesa completa";
    }
    // Reached only by a value outside the four enumerators; such a role gets an empty name.
    return "";
}

bool allows(Role r, std::string_view id) {
    switch (r) {
        case Role::Timekeeper: return in(kClock, id);
        case Role::Scorer: return in(kScorer, id);
        case Role::Possession: return in(kPossession, id);
        // For example "period" passes only here, since it sits in kFullOnly alone.
        case Role::Full: return in(kClock, id) || in(kScorer, id) || in(kPossession, id) || in(kFullOnly, id);
    }
    return false;
}

std::vector<const actions::Action*> actionsOf(Role r) {
    // Empty for a role whose ids match no catalogue entry.
    std::vector<const actions::Action*> out;
    for (const actions::Action& a : actions::catalog())
        if (allows(r, a.id)) out.push_back(&a);
    return out;
}

}  // namespace tabrino::table
