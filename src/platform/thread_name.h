#pragma once
// A name for the calling thread, shown by the system's tools (top, a
// debugger), so a busy helper thread is told apart from the board's.
namespace tabrino::platform {

void nameThisThread(const char* name);

}  // namespace tabrino::platform
