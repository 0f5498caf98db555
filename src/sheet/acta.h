#pragma once
// The official match sheet, "Acta del partido": what the referees sign, read
// from the match report and the team lists. Missing players are left blank,
// never guessed. Its JSON (docs/acta.schema.json) is for a federation's
// system; the shell draws the same content as an A4 PDF.
#include <string>
#include <vector>

#include "report/story.h"
#include "roster/match_details.h"
#include "roster/team_list.h"

namespace tabrino::sheet {

using Details = roster::MatchDetails;

struct Team {
    std::string name;
    roster::TeamList list;
    int goals = 0;
    std::vector<int> foulsByPeriod;  // one per period played, in order
    int freeHits = 0;
};

struct Who {
    int number = 0;    // 0: nobody named
    std::string name;  // the list's name; empty when not on it
    bool offList = false;
};

struct Goal {
    std::string period;  // "1.er tiempo", "Alargue 1", ...
    std::string played;  // minute:second of play in the period, "12:34"
    bool home = true;
    Who scorer;
    int homeScore = 0, awayScore = 0;  // after the goal
};

struct Card {
    std::string colour;  // "amarilla", "azul", "roja"
    std::string period, played;
    bool home = true;
    Who player;
};

struct TimeOut {
    std::string period, played;
    bool home = true;
};

struct Shot {
    bool home = true;
    int order = 0;  // 1.., each side's own
    bool scored = false;
    Who shooter;  // blank when nobody named him
};

struct Acta {
    Details details;
    std::string date;  // as printed: the typed one, else the match's day
    Team home, away;
    std::vector<std::string> periods;  // titles of the periods played, in order
    std::vector<Goal> goals;
    std::vector<Card> cards;
    std::vector<TimeOut> timeOuts;
    std::vector<Shot> shots;
    int shootHome = 0, shootAway = 0;
    bool shootout = false, ended = false;
    std::string result;  // "CLUB A 3 - 2 CLUB B (penales 4 - 3)"
    std::string winner;  // empty: a draw or not ended
};

Acta makeActa(const report::Match& m);

// The sheet as JSON, UTF-8, as the schema in docs/ describes it.
std::string toJson(const Acta& a);

}  // namespace tabrino::sheet
