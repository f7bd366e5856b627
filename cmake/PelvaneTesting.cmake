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

# pelvane_add_test(name SOURCES ... LIBS ...): one GoogleTest program; every test in it is a CTest
# test. Under the Windows build CTest runs them through the Wine emulator.
function(pelvane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(WIN32)
    # Console program: tests print to stdout.
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF)
  endif()
  # Parameterised tests keep the names their generators give them.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT 300)
endfunction()
