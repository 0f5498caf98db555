#pragma once
// Where a short note for the operator can go on a window without hiding
// anything of the board.
#include <optional>

#include "form/window.h"

namespace tabrino::actions {

// A box of the given size (twips of the window as it is now) inside the
// window that overlaps no element that is shown, nor any that the match
// shows later in play (suspension slots, free hits, card counts), as close
// to the bottom centre as the board allows; nullopt when no such box exists.
std::optional<Rect> quietSpot(const Window& w, float width, float height);

}  // namespace tabrino::actions
