#pragma once
// What each official's device may do: a role is a set of the catalogue's
// actions. No role reaches the settings, the team names, the match reset,
// the program's exit or the shell's own windows.
#include <string>
#include <string_view>
#include <vector>

#include "actions/catalog.h"

namespace tabrino::table {

enum class Role { Timekeeper, Scorer, Possession, Full };

// All roles, in the order the pairing window offers them.
const std::vector<Role>& roles();
// "Cronometrador", "Anotador", "Posesión", "Mesa completa".
const char* roleName(Role r);
// Whether a device of this role may send the action.
bool allows(Role r, std::string_view actionId);
// The role's actions, in the catalogue's order.
std::vector<const actions::Action*> actionsOf(Role r);

}  // namespace tabrino::table
