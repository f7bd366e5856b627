# GoogleTest from Debian's source package, the same for both builds.
enable_testing()
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(NOT PELVANE_FUZZ)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own sources print durations with "µs", which GBK cannot hold.
  foreach(t gtest gtest_main gmock gmock_main)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -fexec-charset=UTF-8)
    endif()
  endforeach()
endif()
include(GoogleTest)

# Whether every test case is a CTest test of its own (a process per case) or every test program is
# one CTest test (a process per program). Under Wine a process costs about a second, so the Windows
# build runs each program whole; the native build keeps one test per case.
if(WIN32)
  set(pelvane_per_case_default OFF)
else()
  set(pelvane_per_case_default ON)
endif()
option(PELVANE_TEST_PER_CASE "One CTest test per test case instead of one per test program" ${pelvane_per_case_default})

# pelvane_add_test(name SOURCES ... LIBS ... [ALONE pattern...]): one GoogleTest program.
# Run whole, the program is one CTest test named after it; the cases matching an ALONE pattern (a
# --gtest_filter pattern such as Suite.Case or Suite.*) are left out of it and each pattern runs as
# a CTest test of its own, in a fresh process: for cases that cannot share a process with the others.
# With PELVANE_TEST_PER_CASE every case is a CTest test. Under the Windows build CTest runs the
# programs through the Wine emulator.
function(pelvane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ALONE" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(WIN32)
    # Console program: tests print to stdout.
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF)
  endif()
  if(PELVANE_TEST_PER_CASE)
    # Parameterised tests keep the names their generators give them.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT 300)
    return()
  endif()
  set(filter "")
  if(T_ALONE)
    list(JOIN T_ALONE ":" alone)
    set(filter "--gtest_filter=-${alone}")
  endif()
  # A whole program takes up to a minute under Wine; the timeout only catches a hang.
  add_test(NAME ${name} COMMAND ${name} ${filter} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # A filter that matches no case would pass without testing anything.
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 FAIL_REGULAR_EXPRESSION "Running 0 tests from")
  foreach(pattern ${T_ALONE})
    add_test(NAME ${name}.${pattern} COMMAND ${name} --gtest_filter=${pattern}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}.${pattern} PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "Running 0 tests from")
  endforeach()
endfunction()
