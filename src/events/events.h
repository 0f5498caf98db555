#pragma once
// The team events' procedures other areas call, their windows' designs and
// their wiring.
#include <string>

#include "app/program.h"

namespace tabrino {

void escondecastigados(Program& p);
void activafalta(Program& p, bool enabled);
void enviaraminuto(Program& p, const std::string& side);
void Command9_Click(Program& p);  // restart of the possession count

// Whether the element's text is a team's name (fitted as a name is).
bool showsTeamName(const std::string& element);

const WindowDesign& minutoDesign();
const WindowDesign& clonminutoDesign();
const WindowDesign& tenenciaDesign();

void wireGoalsAndNames(Program& p);  // goals_and_names.cpp
void wireFouls(Program& p);          // fouls.cpp
void wireCards(Program& p);          // cards.cpp
void wireTimeouts(Program& p);       // timeouts.cpp
void wirePossession(Program& p);     // possession.cpp

}  // namespace tabrino
