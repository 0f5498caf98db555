#pragma once
// The shoot-out's and the match end's procedures other areas call, their
// windows' designs and their wiring.
#include "app/program.h"

namespace tabrino {

void fillMatchEnd(Program& p);  // result fill at the end of the match

const WindowDesign& penalesDesign();
const WindowDesign& clonpenalesDesign();
const WindowDesign& finpartidoDesign();
const WindowDesign& clonfinpartidoDesign();

void wireShootoutBoard(Program& p);  // shootout_board.cpp
void wireMatchEnd(Program& p);       // match_end.cpp

}  // namespace tabrino
