# filetools_add_test(NAME SOURCES... LIBS... [GUI | PLAIN])
#
# One GoogleTest executable per library. Every test runs with a FILETOOLS_HOME of its
# own under the build tree (tests that touch settings make a fresh one per test through
# the fixture in platform/testing) and with the offscreen Qt platform, so no test ever
# reads or writes the user's real settings or needs a display.
#
# GUI tests get one QApplication (the offscreen test main) and the Qt test support
# (filetools_testing_qt: ScriptedUser, which answers every message box and file dialog
# the code asks the user seam for). Every other test links only
# the plain part (filetools_testing), so a library without widgets is tested without Qt
# Widgets and cannot pick them up by accident; PLAIN says so explicitly.

function(filetools_add_test name)
  cmake_parse_arguments(T "GUI;PLAIN" "" "SOURCES;LIBS" ${ARGN})
  if(T_GUI AND T_PLAIN)
    message(FATAL_ERROR "filetools_add_test(${name}): GUI and PLAIN exclude each other")
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE filetools_testing_gui_main filetools_testing_qt)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main filetools_testing)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock filetools_warnings)
  # A test's own sources are compiled without optimisation in every build type: what they
  # test comes from the libraries, built as the build type says, and unoptimised test code
  # compiles in less than half the time.
  target_compile_options(${name} PRIVATE -O0)
  # Where no precompiled header serves them (the default build), a test's sources are
  # compiled a few at a time as one file: GoogleTest's and Qt's headers, most of a test
  # file's cost, are then read once per group. A test file's file-local names must
  # therefore differ from those of the other files of its test. The builds with
  # precompiled headers compile each file alone.
  if(NOT FILETOOLS_PCH)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FILETOOLS_HOME=${home}"
               TIMEOUT 300)
endfunction()
include(GoogleTest)
