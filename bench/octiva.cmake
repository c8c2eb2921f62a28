# octiva.sh, octiva-find.sh and octiva-window.sh: the byte document's timings (open,
# in-place save, rewrite, page reads, searches), the hex window's first paint and a save
# through the window.
add_executable(octiva_bench ${CMAKE_CURRENT_LIST_DIR}/octiva/octiva_bench.cpp)
target_link_libraries(octiva_bench PRIVATE octiva_core filetools_warnings)

add_executable(octiva_paint_bench ${CMAKE_CURRENT_LIST_DIR}/octiva/octiva_paint_bench.cpp)
target_link_libraries(octiva_paint_bench PRIVATE octiva_ui filetools_warnings filetools_qt_defaults)
