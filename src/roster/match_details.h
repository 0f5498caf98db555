#pragma once
// The match sheet's heading, typed in the lists' window, every line
// optional: competition, date, place and rule set, kept one a line.
#include <string>

namespace tabrino::roster {

struct MatchDetails {
    std::string competition, date, place, rules;
};
MatchDetails readDetails(const std::string& text);
std::string writeDetails(const MatchDetails& d);

}  // namespace tabrino::roster
