#include "platform/characters.h"

#include <locale.h>
#include <wctype.h>

namespace tabrino::platform {

namespace {

// The C library's case table for the whole of Unicode, independent of the
// locale the program runs in.
locale_t unicodeCase() {
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

long upperCase(long codePoint) {
    if (const locale_t loc = unicodeCase()) return static_cast<long>(towupper_l(static_cast<wint_t>(codePoint), loc));
    // Without the table: the Latin-1 lower case letters at least.
    return codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7 ? codePoint - 0x20 : codePoint;
}

}  // namespace tabrino::platform
