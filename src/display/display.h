#pragma once
// The display's procedures other areas call, the operator window's and the
// mirror's designs, and the display's wiring.
#include "app/program.h"

namespace tabrino {

void refrescaclon(Program& p);
void actualizaclon(Program& p);
void ubicaventanas(Program& p);
bool tienealtura(Element& e);
// Maximises a window on the screen its left edge lies on.
void maximizeWindow(Program& p, Window& w);
// The desktop's screens changed (one plugged in, pulled out or resized):
// the monitors are read again and the public windows follow them.
void followScreens(Program& p);

const WindowDesign& form1Design();
const WindowDesign& clontabrinoDesign();

void wireMirror(Program& p);     // mirror.cpp
void wireScaling(Program& p);    // scaling.cpp
void wirePlacement(Program& p);  // placement.cpp

}  // namespace tabrino
