#pragma once
// One action of tabrino-shot as the words of a command: a line of the
// scenario runner's language as it is ("click Form1.gollocal", "wait 6"),
// or the tool's short form, read as the same command ("click:gollocal",
// "yes", "reply:TEXT", "type:configuracion/Text1:12", "shot:inicio").
#include <optional>
#include <string>
#include <vector>

namespace tabrino::shot {

// nullopt, with the reason in `error`, for a line the runner cannot split.
std::optional<std::vector<std::string>> actionWords(const std::string& action, std::string& error);

}  // namespace tabrino::shot
