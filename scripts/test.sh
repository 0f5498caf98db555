#!/usr/bin/env bash
# Builds everything and runs every test: the sources as clang-format leaves
# them, the full build with every warning an error, then the headless core
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and the match
# record's writer thread under ThreadSanitizer; last, the Qt-free part built
# for Windows and run under wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "clang-format would change these files (run clang-format -i on them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABRINO_WERROR=ON >/dev/null
cmake --build build -j2
(cd build && ctest --output-on-failure -j2)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTABRINO_QT=OFF -DTABRINO_SANITIZE=ON >/dev/null
cmake --build build-asan -j2
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DTABRINO_QT=OFF -DTABRINO_TSAN=ON >/dev/null
cmake --build build-tsan -j2 --target record_test
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/record_test
# The core, the runner and the Qt-free tests built for Windows (every
# warning an error) and run under wine64, its prefix inside build-win.
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! { command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
  echo "The Windows test run needs g++-mingw-w64-x86-64-posix and wine64, which scripts/deps.sh installs." >&2
  exit 1
fi
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTABRINO_QT=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABRINO_WERROR=ON >/dev/null
cmake --build build-win -j2
(cd build-win && ctest --output-on-failure -j2)
