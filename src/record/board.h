#pragma once
// The state of a running program as record keys (see journal.h), and the
// way back from those keys to a program on the screen.
#include <string>
#include <vector>

#include "app/program.h"
#include "record/journal.h"

namespace tabrino::record {

// The recorded properties of one element, in a fixed order.
constexpr int kElementPropertyCount = 8;
struct ElementValues {
    std::string values[kElementPropertyCount];
};
// text, color, border, visible, enabled, checked, picture, list (items one a line)
extern const char* const kElementProperties[kElementPropertyCount];
ElementValues elementValues(const Element& e);

// Every key of the program's state as it stands.
State capture(const Program& p);
// The names of the program-wide variables that are recorded.
const std::vector<std::string>& variableNames();
std::string variableKey(const std::string& name);

// Whether a board holds a match: it differs from a fresh one in something
// a match keeps. What the machine's screens are, which buttons are enabled,
// the series list and windows that are not on view do not make a match.
bool holdsMatch(const State& now, const State& fresh);

// "DEPORTIVO 2 - 2 LICEO, periodo 2, 19:54"
std::string summary(const State& s);

// Puts a recorded match back on a started program: variables, windows and
// their elements, the time-out minute counting on, everything else that
// counted stopped (the game clock keeps its started flag, and a clock that
// ran comes back stopped as the operator's click stops it: white).
void restore(Program& p, const State& s);

}  // namespace tabrino::record
