#pragma once
// A team's list for one match: up to ten players (shirt number 1 to 99,
// unique in the team, name, goalkeeper, captain) and up to four team
// officials. Its text is a small CSV file, the same one a club keeps and
// the operator imports (the README gives the format).
#include <optional>
#include <string>
#include <vector>

namespace tabrino::roster {

inline constexpr std::size_t kMaxPlayers = 10;
inline constexpr std::size_t kMaxOfficials = 4;

struct Player {
    int number = 0;
    std::string name;
    bool goalkeeper = false;
    bool captain = false;
    bool operator==(const Player&) const = default;
};

struct Official {
    std::string role, name;
    bool operator==(const Official&) const = default;
};

struct TeamList {
    std::string team;  // the club's name the list is kept under; may be empty
    std::vector<Player> players;
    std::vector<Official> officials;
    bool empty() const { return players.empty() && officials.empty(); }
    const Player* player(int number) const;
    bool operator==(const TeamList&) const = default;
};

// What is wrong with a list, in Spanish; empty when it may be used.
std::string problem(const TeamList& list);

// The list as its CSV text, header first; an empty list is the empty text.
std::string toCsv(const TeamList& list);

struct Parsed {
    std::optional<TeamList> list;
    std::string error;  // "Línea 4: ...", when the text is refused whole
};
// Reads a list's CSV text; a text with any bad line gives no list at all.
Parsed fromCsv(const std::string& text);

// The file a club's list is kept in, inside the user's data folder.
std::string keptName(const std::string& team);

// "7 JUAN PÉREZ", or "7" when the number is on no list.
std::string playerText(const TeamList& list, int number);

// A card given to a team official is kept under a number of its own: the
// first official of the list is 101, the fourth 104.
inline constexpr int kOfficialBase = 101;
// "el n.º 7 JUAN PÉREZ", "el n.º 23" (on no list), "Entrenador ANA GÓMEZ".
std::string whoText(const TeamList& list, int number);

}  // namespace tabrino::roster
