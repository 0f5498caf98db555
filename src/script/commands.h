#pragma once
// The scenario runner's commands, each with its usage: the one table that
// the runner and the screenshot tool (tabrino-shot) both read, so a
// command means the same wherever it is written.
#include <span>
#include <string_view>

namespace tabrino::script {

enum class Command {
    Repeat,
    Monitors,
    OtherCopy,
    Start,
    Crash,
    Answer,
    File,
    ChooseFile,
    Wait,
    Tick,
    Expect,
    Clear,
    Click,
    DblClick,
    ClickAt,
    DblClickAt,
    Key,
    KeyDouble,
    KeyHeld,
    Action,
    Type,
    Pick,
    Check,
    Select,
    Leave,
    Close,
    Minimize,
    Restore,
    DevicePair,
    DeviceAct,
};

struct CommandSpec {
    Command id;
    const char* name;   // the first word of its line
    const char* usage;  // shown after "usage: " when its words are wrong
};

std::span<const CommandSpec> commands();
// nullptr for a word that is no command.
const CommandSpec* findCommand(std::string_view name);
const CommandSpec& commandOf(Command id);

}  // namespace tabrino::script
