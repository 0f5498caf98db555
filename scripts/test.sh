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
# Line tables (-g1) are enough for a backtrace and cost a quarter less to
# build than full debug information; the optimisation stays the product's.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DTABRINO_WERROR=ON >/dev/null
cmake --build build -j2

# The other three builds compile, at the lowest priority, while the tests of
# the one before them run: most of those tests wait on X servers, browsers,
# brokers and sound, and leave the processors idle.
logs=build/other-builds
mkdir -p "$logs"
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
background_build() { # name, then the commands; the log is printed if it fails
  local name=$1
  shift
  nice -n 19 bash -c "set -e; $*" >"$logs/$name.log" 2>&1 &
}
finish_build() { # pid, name
  if ! wait "$1"; then
    cat "$logs/$2.log" >&2
    echo "The $2 build failed." >&2
    exit 1
  fi
}
background_build asan \
  "cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTABRINO_QT=OFF -DTABRINO_SANITIZE=ON" \
  "&& cmake --build build-asan -j2"
asan=$!
(cd build && ctest --output-on-failure -j2)
finish_build "$asan" asan

# The record's writer thread under ThreadSanitizer, then the core, the runner
# and the Qt-free tests built for Windows (every warning an error) to run
# under wine64, its prefix inside build-win. The cross build is optimised
# lightly and carries no debug information: it is there to be run, and that
# halves its build time.
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! { command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
  echo "The Windows test run needs g++-mingw-w64-x86-64-posix and wine64, which scripts/deps.sh installs." >&2
  exit 1
fi
background_build others \
  "cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTABRINO_QT=OFF -DTABRINO_TSAN=ON" \
  "&& cmake --build build-tsan -j2 --target record_test" \
  "&& cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTABRINO_QT=OFF" \
  "-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE='-O1 -DNDEBUG' -DTABRINO_WERROR=ON" \
  "&& cmake --build build-win -j2"
others=$!
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2)
finish_build "$others" others
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/record_test
(cd build-win && ctest --output-on-failure -j2)
