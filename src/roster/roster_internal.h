#pragma once
// What the area's files share among themselves.
#include "roster/roster.h"

namespace tabrino::roster {

// Opens the lists' window (only while the game clock is stopped); one
// instance, brought back to view when asked again.
void openPlanilla(Program& p);
TeamList listOf(const Program& p, bool home);

// The events' drop-down of `planilla` and the button that names a player.
void fillMarkList(Program& p, Window& planilla);
void assignFromList(Program& p, Window& planilla);

// Names the player of an event; 0 takes the name away.
void setMarkNumber(Program& p, std::size_t mark, int number);

// The entries share the one-second timer `entryTimer`: each lets it stop
// only when the other needs it no more.
bool playerEntryNeedsTimer(const Program& p);
bool shooterEntryNeedsTimer(const Program& p);
void shooterTick(Program& p);
// The shoot-out board's entry, from the keyboard, as entryKey().
bool shooterKey(Program& p, const std::string& key);

void wirePlanilla(Program& p);
void wireShooterEntry(Program& p);
void wireEntry(Program& p);
void wireRosterSettings(Program& p);
void wireRules2025(Program& p);

}  // namespace tabrino::roster
