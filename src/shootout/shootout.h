#pragma once
// The shoot-out's and the match end's procedures other areas call, their
// windows' designs and their wiring.
#include "app/program.h"

namespace tabrino {

void llenaFinPartido(Program& p);  // result fill at the end of the match

const WindowDesign& penalesDesign();
const WindowDesign& clonpenalesDesign();
const WindowDesign& finpartidoDesign();
const WindowDesign& clonfinpartidoDesign();

void wirePenales(Program& p);     // shootout_board.cpp
void wireFinPartido(Program& p);  // match_end.cpp

}  // namespace tabrino
