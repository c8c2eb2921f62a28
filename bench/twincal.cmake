# twincal.sh: the merge tool's timings (Diff through the window, painting, writing), in a
# program over the real window; inputs come from engine_input_gen (engine.cmake).
add_executable(twincal_bench ${CMAKE_CURRENT_LIST_DIR}/twincal/twincal_bench.cpp)
target_link_libraries(twincal_bench PRIVATE twincal_ui filetools_warnings
                      filetools_qt_defaults)
