#pragma once
// What puts the program together: the window catalogue, the operator
// window's own handlers and every area's wiring.
#include "app/program.h"

namespace tabrino {

// The operator window's load and unload (startup.cpp).
void Form_Load(Program& p);
void Form_Unload(Program& p);
void wireAbout(Program& p);  // about.cpp

// Every area's handlers (wiring.cpp).
void wireAll(Program& p);

// The match's blueprint: the catalogue's windows and every area's handlers.
const Blueprint& matchBlueprint();

}  // namespace tabrino
