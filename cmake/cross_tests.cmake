# Tests of a cross build (Windows, run under wine64): GoogleTest is built
# from Debian's sources for the target, the few test files that need the
# POSIX system are left out (listed below), and each test program runs whole, once,
# since every start of a Windows program under wine costs a fraction of a
# second.
set(TABRINO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${TABRINO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
# Folders that look for GoogleTest themselves find the one just built.
file(WRITE ${CMAKE_BINARY_DIR}/gtest-config/GTestConfig.cmake "# GTest::gtest and GTest::gtest_main are built here.\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-config CACHE PATH "" FORCE)
include(GoogleTest)

# Test files that stay native-only, each for a stated reason; every other
# Qt-free test builds for Windows and runs under wine.
set(TABRINO_NATIVE_ONLY_TESTS
    # Forks a writer and kills it with signals at random instants.
    tests/record/kill_test.cpp
    # Fills the disk with a file-size limit (setrlimit, SIGXFSZ) and a
    # read-only folder made with POSIX modes.
    tests/record/refused_writes_test.cpp
    # Finds its expected files through /proc/self/exe and sets TZ for the
    # C library's local time, which Windows' C library reads its own way.
    tests/report/report_test.cpp
    # Checks the settings file's POSIX mode (0600) with mkdtemp and stat.
    tests/league/settings_test.cpp
    # Checks that the results settings are kept with the POSIX mode 0600.
    tests/league/switch_test.cpp
    # Finds the schema through /proc/self/exe and validates with the
    # system's python3.
    tests/sheet/acta_test.cpp)

# Keeps in `var` the test sources that build for Windows.
function(tabrino_portable_sources var)
  set(kept)
  foreach(f ${${var}})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    if(NOT rel IN_LIST TABRINO_NATIVE_ONLY_TESTS)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

function(tabrino_add_gtest target)
  add_test(NAME ${target} COMMAND ${target})
endfunction()
