/*
 * Holds the single table of scenario commands and looks rows up either by their first word or by
 * enumerator. The rows sit in the same order as the Command enumerators, and a compile-time check
 * enforces this, so commandOf() indexes the array directly while findCommand() scans the names.
 */
#include "script/commands.h"

#include <array>

namespace tabrino::script {

namespace {

// A new command needs both a new enumerator and a row at the same position; a row out of place
// stops the build through the check below. The array's element type and length are deduced from
// the rows.
constexpr std::array kCommands = {
    CommandSpec{Command::Repeat, "repeat", "repeat N COMMAND..."},
    CommandSpec{Command::Monitors, "monitors", "monitors WIDTHxHEIGHT[@X,Y][*]... | monitors none"},
    CommandSpec{Command::OtherCopy, "other-copy", "other-copy"},
    CommandSpec{Command::Start, "start", "start"},
    CommandSpec{Command::Crash, "crash", "crash"},
    CommandSpec{Command::Answer, "answer", "answer yes|no|ok|cancel | answer input TEXT"},
    CommandSpec{Command::File, "file", "file PATH TEXT"},
    CommandSpec{Command::ChooseFile, "choose-file", "choose-file PATH"},
    CommandSpec{Command::Wait, "wait", "wait N"},
    CommandSpec{Command::Tick, "tick", "tick TIMER [N]"},
    CommandSpec{Command::Expect, "expect", "expect WHAT VALUE"},
    CommandSpec{Command::Clear, "clear", "clear"},
    CommandSpec{Command::Click, "click", "click W.E"},
    CommandSpec{Command::DblClick, "dblclick", "dblclick W.E"},
    CommandSpec{Command::ClickAt, "click-at", "click-at W X Y"},
    CommandSpec{Command::DblClickAt, "dblclick-at", "dblclick-at W X Y"},
    CommandSpec{Command::Key, "key", "key COMBO"},
    CommandSpec{Command::KeyDouble, "key-double", "key-double COMBO"},
    CommandSpec{Command::KeyHeld, "key-held", "key-held COMBO N"},
    CommandSpec{Command::Action, "action", "action NAME"},
    CommandSpec{Command::Type, "type", "type W.E TEXT"},
    CommandSpec{Command::Pick, "pick", "pick W.E TEXT"},
    CommandSpec{Command::Check, "check", "check W.E on|off"},
    CommandSpec{Command::Select, "select", "select W.E"},
    CommandSpec{Command::Leave, "leave", "leave W.E"},
    CommandSpec{Command::Close, "close", "close W"},
    CommandSpec{Command::Minimize, "minimize", "minimize W"},
    CommandSpec{Command::Restore, "restore", "restore W"},
    CommandSpec{Command::DevicePair, "device-pair", "device-pair NAME [CODE]"},
    CommandSpec{Command::DeviceAct, "device-act", "device-act NAME ACTION"},
};

// Each row sits at its own enumerator's place, so commandOf() is an index.
static_assert([] {
    // The lambda runs in a constant expression, so a mismatch fails static_assert when compiling
    // rather than at run time.
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
    return true;
}());

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const CommandSpec> commands() { return kCommands; }

// Exact, case-sensitive match in table order, so "Click" finds nothing.
const CommandSpec* findCommand(std::string_view name) {
    for (const CommandSpec& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

// Converts the enumerator to its value and uses it as the array index without a bounds check. The
// 30 enumerators and the 30 rows correspond one to one, as the table and the check above show.
const CommandSpec& commandOf(Command id) { return kCommands[static_cast<std::size_t>(id)]; }

}  // namespace tabrino::script
