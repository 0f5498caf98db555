/*
 * Builds the match sheet from a match report. It first copies the teams, lists and details, and
 * counts fouls for each played period plus free hits for the match. It then replays the report's
 * events in order, adding goals, cards, time-outs and penalty shots, and taking the latest
 * matching entry back when an undo event arrives. Each event's time is the play elapsed in its
 * period: the phase's starting clock minus the event's clock. Penalty shots are matched by side
 * and shot number, so a later event for the same shot overwrites it; at the end, each side's
 * surviving shots are renumbered from 1.
 */
#include "sheet/acta.h"

#include <algorithm>

#include "platform/local_time.h"

namespace tabrino::sheet {

namespace {

// Turns "mm:ss" into seconds, so "12:34" gives 754. A reading with no colon gives 0, and atoi
// turns non-digits into 0 too.
int seconds(const std::string& reading) {
    const auto colon = reading.find(':');
    if (colon == std::string::npos) return 0;
    return std::atoi(reading.substr(0, colon).c_str()) * 60 + std::atoi(reading.substr(colon + 1).c_str());
}

// Negative values are clamped to 0 first; 754 gives "12:34".
std::string mmss(int s) {
    s = std::max(0, s);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

// Returns the first phase with that name, or null when none has it.
const report::Phase* phaseOf(const report::Match& m, const std::string& name) {
    for (const report::Phase& p : m.phases)
        if (p.name == name) return &p;
    return nullptr;
}

// Numbers at or above kOfficialBase stand for team officials. The index is number - kOfficialBase
// into that side's officials, and the name becomes "role name". An index past the list leaves the
// name empty. Any other number takes the player name and the off-list flag from the event.
Who whoOf(const report::Event& e, const report::Match& m) {
    Who w;
    w.number = e.number;
    if (e.number >= roster::kOfficialBase) {
        const auto& officials = (e.side == report::Side::Local ? m.homeList : m.awayList).officials;
        const std::size_t i = static_cast<std::size_t>(e.number - roster::kOfficialBase);
        w.name = i < officials.size() ? officials[i].role + " " + officials[i].name : std::string();
    } else {
        w.name = e.player;
        w.offList = e.offList;
    }
    return w;
}

}  // namespace

Acta makeActa(const report::Match& m) {
    Acta a;
    a.details = roster::readDetails(m.sheetDetails);
    const Details& details = a.details;
    a.date = details.date;
    // A typed date wins. Otherwise the match's first timestamp is formatted as day/month/year in
    // local time. When firstMs is 0, the date stays empty.
    if (a.date.empty() && m.firstMs) {
        a.date = platform::localTimeText(m.firstMs, "%d/%m/%Y");
    }
    a.home.name = m.home;
    a.away.name = m.away;
    a.home.list = m.homeList;
    a.away.list = m.awayList;
    a.home.goals = m.homeGoals;
    a.away.goals = m.awayGoals;
    // Breaks and the "Penales" phase are skipped, so periods and both foulsByPeriod vectors stay
    // parallel, one entry per played period.
    for (const report::Phase& p : m.phases) {
        if (p.isBreak || p.name == "Penales") continue;
        a.periods.push_back(p.title);
        a.home.foulsByPeriod.push_back(report::countsOf(m, p.name, report::Side::Local).fouls);
        a.away.foulsByPeriod.push_back(report::countsOf(m, p.name, report::Side::Visita).fouls);
    }
    // Free hits are counted once with an empty phase name, not summed per period.
    a.home.freeHits = report::countsOf(m, "", report::Side::Local).freeHits;
    a.away.freeHits = report::countsOf(m, "", report::Side::Visita).freeHits;

    // Per-side counters for shots that carry no number: index 0 is home, index 1 is away.
    int shotOrder[2] = {0, 0};
    for (const report::Event& e : m.events) {
        const report::Phase* p = phaseOf(m, e.phase);
        const std::string period = p ? p->title : e.phase;
        // For example, start "20:00" and event clock "07:26" give 1200 - 446 = 754, so "12:34".
        // The time is empty when the phase is unknown or has no start clock.
        const std::string played = p && !p->startClock.empty() ? mmss(seconds(p->startClock) - seconds(e.clock)) : "";
        const bool home = e.side == report::Side::Local;
        switch (e.kind) {
            case report::Kind::Goal: a.goals.push_back({period, played, home, whoOf(e, m), e.home, e.away}); break;
            case report::Kind::GoalOff: {
                // The last goal of that side is taken back.
                for (auto it = a.goals.rbegin(); it != a.goals.rend(); ++it)
                    if (it->home == home) {
                        // std::next(it).base() is the forward iterator to the same element it
                        // points at, so exactly that goal is erased. If the side has no goal,
                        // nothing changes.
                        a.goals.erase(std::next(it).base());
                        break;
                    }
                break;
            }
            case report::Kind::CardOff:
            case report::Kind::YellowCardOff: {
                // YellowCardOff always takes back a yellow. A plain CardOff takes back a blue if
                // its text contains "azul", and a red otherwise. Only the latest card of that side
                // and colour is removed.
                const std::string colour = e.kind == report::Kind::YellowCardOff      ? "amarilla"
                                           : e.text.find("azul") != std::string::npos ? "azul"
                                                                                      : "roja";
                for (auto it = a.cards.rbegin(); it != a.cards.rend(); ++it)
                    if (it->home == home && it->colour == colour) {
                        a.cards.erase(std::next(it).base());
                        break;
                    }
                break;
            }
            case report::Kind::YellowCard: a.cards.push_back({"amarilla", period, played, home, whoOf(e, m)}); break;
            case report::Kind::BlueCard: a.cards.push_back({"azul", period, played, home, whoOf(e, m)}); break;
            case report::Kind::RedCard: a.cards.push_back({"roja", period, played, home, whoOf(e, m)}); break;
            case report::Kind::TimeOut: a.timeOuts.push_back({period, played, home}); break;
            case report::Kind::ShotGoal:
            case report::Kind::ShotMiss: {
                // A corrected shot is the same shot, in its place.
                auto it = std::find_if(a.shots.begin(), a.shots.end(),
                                       [&](const Shot& s) { return e.shot && s.home == home && s.order == e.shot; });
                if (it == a.shots.end()) {
                    Shot s;
                    s.home = home;
                    // An unnumbered shot takes the side's next counter value; that value is
                    // replaced by the final renumbering anyway.
                    s.order = e.shot ? e.shot : ++shotOrder[home ? 0 : 1];
                    it = a.shots.insert(a.shots.end(), s);
                }
                // Overwritten on every event for the same shot, so the last correction decides
                // both the result and the shooter.
                it->scored = e.kind == report::Kind::ShotGoal;
                it->shooter = whoOf(e, m);
                break;
            }
            // Removes the numbered shot of that side. A blank with no number removes nothing.
            case report::Kind::ShotBlank:
                a.shots.erase(
                    std::remove_if(a.shots.begin(), a.shots.end(),
                                   [&](const Shot& s) { return e.shot && s.home == home && s.order == e.shot; }),
                    a.shots.end());
                break;
            default: break;
        }
    }
    // A shot left blank again was never taken: each side's are numbered as they stand.
    int taken[2] = {0, 0};
    // Vector order is kept: if a side's shots were 1, 2 and 3 and shot 2 was blanked, the
    // remaining 1 and 3 become 1 and 2.
    for (Shot& s : a.shots) s.order = ++taken[s.home ? 0 : 1];
    a.shootout = m.shootout;
    a.shootHome = m.shootHome;
    a.shootAway = m.shootAway;
    a.ended = m.ended;
    a.result = report::resultLine(m);
    a.winner = m.winner;
    return a;
}

}  // namespace tabrino::sheet
