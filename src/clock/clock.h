#pragma once
// The game clock's procedures other areas call, and the clock's wiring.
#include "app/program.h"

namespace tabrino {

void iniciapara(Program& p);
// The stop of a running clock as the operator's click makes it: the timer
// off, the digits white, the card pictures back for a side with fewer than
// two suspended players.
void stopClock(Program& p);
void ultimos10(Program& p);
void finultimos10(Program& p);
void Timer1_Timer(Program& p);
void endPeriod(Program& p);  // what happens when the game clock reaches 00:00

void wireTick(Program& p);          // tick.cpp
void wireClockControl(Program& p);  // clock_control.cpp
void wireSeriesField(Program& p);   // series_field.cpp
void wireHorn(Program& p);          // horn.cpp
void wireMatchReset(Program& p);    // match_reset.cpp

}  // namespace tabrino
