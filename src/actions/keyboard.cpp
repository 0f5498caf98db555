#include "actions/keyboard.h"

#include "roster/roster.h"

namespace tabrino::actions {

bool typingFocus(const Program& p) {
    const Element* f = p.focus();
    return f && (f->kind() == Kind::TextBox || f->kind() == Kind::ComboBox) && f->window().shown() &&
           f->effectivelyVisible() && f->effectivelyEnabled();
}

KeyResult pressKey(Program& p, const KeyMap& map, const Chord& key, Press press) {
    KeyResult r;
    if (typingFocus(p)) {
        r.kind = KeyResult::Typed;
        return r;
    }
    // While a goal's or a card's entry is open, the number goes to it.
    if (!key.ctrl && !key.alt && !key.shift && press != Press::Repeat && roster::entryKey(p, key.key)) {
        r.kind = KeyResult::Entry;
        return r;
    }
    r.action = map.actionFor(key);
    if (!r.action) return r;
    // A held key is one action, and a nervous double press on the clock key
    // one start or stop, as a double click on the digits is one click.
    const bool clockDouble = press == Press::QuickSecond && r.action->gesture == Gesture::Click &&
                             p.existing("Form1") &&
                             p.takesDoubleClickAsOneClick((*p.existing("Form1"))[r.action->element]);
    if (press == Press::Repeat || clockDouble) {
        r.kind = KeyResult::Ignored;
        return r;
    }
    r.kind = KeyResult::Ran;
    r.result = run(p, *r.action);
    return r;
}

}  // namespace tabrino::actions
