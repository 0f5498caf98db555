# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and std::mutex need):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Builds the headless core, the scenario runner, the fakes and the Qt-free
# tests; the programs run under wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TABRINO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TABRINO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TABRINO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TABRINO_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TABRINO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The programs carry the compiler's own libraries, so wine needs no copies
# of its DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Programs of the build (tests, the sound maker) run under wine64, in a
# wine prefix inside the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
