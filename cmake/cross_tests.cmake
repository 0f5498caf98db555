# Tests of a cross build (Windows, run under wine64): GoogleTest is built
# from Debian's sources for the target, test files that call the POSIX
# system directly are left out, and each test program runs whole, once,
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

# Keeps in `var` the test sources that build for Windows.
function(tabrino_portable_sources var)
  set(kept)
  foreach(f ${${var}})
    file(STRINGS ${f} posix REGEX "#include <(unistd|sys/[a-z]+|csignal|signal)\\.?h?>|/proc/self|[^_]setenv\\(")
    if(NOT posix)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

function(tabrino_add_gtest target)
  add_test(NAME ${target} COMMAND ${target})
endfunction()
