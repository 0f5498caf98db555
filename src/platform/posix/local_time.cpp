/*
 * Formats a millisecond timestamp as local time, using whole seconds through localtime_r, then
 * strftime into 64 bytes; empty when it doesn't fit.
 */
#include "platform/local_time.h"

#include <ctime>

namespace tabrino::platform {

std::string localTimeText(std::int64_t msSince1970, const char* format) {
    const std::time_t t = static_cast<std::time_t>(msSince1970 / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    return std::strftime(buf, sizeof buf, format, &tm) ? std::string(buf) : std::string();
}

}  // namespace tabrino::platform
