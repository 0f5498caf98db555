#pragma once
// Every window of the program, by name.
#include <string>
#include <vector>

#include "form/design.h"

namespace tabrino {

// nullptr for a name that is no window of the program.
const WindowDesign* designFor(const std::string& window);
// The names of every window, in the catalogue's order.
const std::vector<std::string>& catalogWindowNames();

}  // namespace tabrino
