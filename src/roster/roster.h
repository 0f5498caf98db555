#pragma once
// Team lists and who scored or was carded: the `planilla` window, the
// entry beside each side's fields on the operator window that names the
// player of a goal or a card, and the settings' frame that switches it on.
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "form/design.h"
#include "roster/player_marks.h"
#include "roster/team_list.h"

namespace tabrino {

const WindowDesign& planillaDesign();

// The operator window's elements of this area: the icon that opens the
// lists and each side's entry (form1_design.cpp adds them to its table).
std::vector<ElementDesign> rosterOperatorElements();
// Those of them that stand in front of the board's fields, front first.
std::vector<std::string> rosterOperatorFront();
// The shoot-out board's entry that names each shot's shooter
// (penales_design.cpp adds them), and its front-to-back order.
std::vector<ElementDesign> rosterShootoutElements();
std::vector<std::string> rosterShootoutFront();
// The settings window's frame "Planilla del partido".
std::vector<ElementDesign> rosterSettingsElements();

inline constexpr const char* kSheetIcon = "planillaicon";

void wireRoster(Program& p);

namespace roster {

// The lists and the events of the match as the program holds them.
TeamList homeList(const Program& p);
TeamList awayList(const Program& p);
std::vector<Mark> marks(const Program& p);

// Opens the lists' window (while the game clock is stopped), from outside
// the operator window (the report window's "Jugadores…").
void openLists(Program& p);

// The scorer of the last goal, named through its entry, for the ten
// seconds the board page and the stream overlay show him; none otherwise,
// and never without "Registrar jugadores".
struct ShownScorer {
    std::string side;  // "local" / "visita"
    int number = 0;
    std::string name;  // empty when the number is on no list
    bool operator==(const ShownScorer&) const = default;
};
std::optional<ShownScorer> shownScorer(const Program& p);

// The player entry, from the keyboard: true when an entry is open and took
// the key ("0".."9", "kp_0".."kp_9", "return", "enter", "kp_enter",
// "backspace", "escape").
bool entryKey(Program& p, const std::string& key);

}  // namespace roster

}  // namespace tabrino
