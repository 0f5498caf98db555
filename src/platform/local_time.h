#pragma once
// The computer's local time, for what the operator reads (the report) and
// for the names of kept files.
#include <cstdint>
#include <string>

namespace tabrino::platform {

// `msSince1970` in local time, written with strftime's `format`.
std::string localTimeText(std::int64_t msSince1970, const char* format);

}  // namespace tabrino::platform
