# filetools_add_test(NAME SOURCES... LIBS... [GUI])
#
# One GoogleTest executable per library. Every test runs with a FILETOOLS_HOME of its
# own under the build tree (tests that touch settings make a fresh one per test through
# the fixture in platform/testing) and with the offscreen Qt platform, so no test ever
# reads or writes the user's real settings or needs a display.
function(filetools_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE filetools_testing_gui_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE filetools_testing ${T_LIBS} GTest::gtest GTest::gmock
                        filetools_warnings)
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FILETOOLS_HOME=${home}"
               TIMEOUT 300)
endfunction()
include(GoogleTest)
