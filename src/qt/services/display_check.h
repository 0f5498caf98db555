#pragma once
// Whether the windowing system can be reached, asked before Qt tries (Qt
// aborts when it cannot open its display). A question for X11 and Wayland
// only: elsewhere (Windows) the desktop is always there.
#include <string>

namespace tabrino::qt {

// Empty when a display is there; otherwise a message for the operator in
// Spanish and English.
std::string missingDisplay();

}  // namespace tabrino::qt
