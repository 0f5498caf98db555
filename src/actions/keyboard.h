#pragma once
// A key pressed on the operator window: typing where the operator types,
// otherwise the action the key map binds, once per press.
#include "actions/key_map.h"
#include "actions/run.h"

namespace tabrino::actions {

enum class Press {
    First,        // a press of its own
    Repeat,       // the key held down: the system repeats it
    QuickSecond,  // pressed again within the double-click time
};

struct KeyResult {
    enum Kind {
        Typed,    // a text box or the drop-down has the focus: the key is its
        Unbound,  // no action has this key
        Ignored,  // a repeat, or the second press of a double on the clock
        Ran,      // the action ran (see result)
        Entry,    // the open player entry took it (a digit, Enter, Backspace, Escape)
    } kind = Unbound;
    const Action* action = nullptr;
    Result result;
};

// True while the focus is in something the operator types into.
bool typingFocus(const Program& p);

KeyResult pressKey(Program& p, const KeyMap& map, const Chord& key, Press press);

}  // namespace tabrino::actions
