#pragma once
// Every operator action of the operator window, named once. The keyboard,
// the scenario runner and remote devices reach the match only through
// these names; each runs what the pointer runs on its element.
#include <string>
#include <string_view>
#include <vector>

namespace tabrino::actions {

// How the pointer (or the keyboard) reaches the element.
enum class Gesture {
    Click,      // a click at the element, routed as the pointer's
    DblClick,   // a double click there
    AccessKey,  // the caption's access key: presses the button even when covered
    Shell,      // a window of the shell itself (the key card): no match state
};

struct Action {
    const char* id;       // stable name, also for remote devices
    const char* label;    // Spanish, as the key card and the acknowledgement say it
    const char* element;  // on Form1; empty for a shell action
    Gesture gesture;
    const char* defaultKey;  // empty: no key until the operator binds one
};

// In the order the key card lists them.
const std::vector<Action>& catalog();
// nullptr for a name that is no action.
const Action* findAction(std::string_view id);

}  // namespace tabrino::actions
