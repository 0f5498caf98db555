#include "platform/characters.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tabrino::platform {

long upperCase(long codePoint) {
    // The system's own table, not the C library's, which in its default
    // locale knows only a to z.
    wchar_t in[2], out[2];
    int n = 0;
    if (codePoint < 0x10000) {
        in[n++] = static_cast<wchar_t>(codePoint);
    } else {
        const long v = codePoint - 0x10000;
        in[n++] = static_cast<wchar_t>(0xD800 + (v >> 10));
        in[n++] = static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
    }
    if (::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, in, n, out, n, nullptr, nullptr, 0) != n)
        return codePoint;
    if (n == 1) return out[0];
    return 0x10000 + ((static_cast<long>(out[0]) - 0xD800) << 10) + (static_cast<long>(out[1]) - 0xDC00);
}

}  // namespace tabrino::platform
