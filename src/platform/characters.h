#pragma once
// What the system knows of characters beyond ASCII.

namespace tabrino::platform {

// The upper case of a Unicode code point (ñ → Ñ, à → À), the same whatever
// language the computer is set to; the code point itself when it has none.
long upperCase(long codePoint);

}  // namespace tabrino::platform
