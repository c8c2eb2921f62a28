# tabrix: opening a large record file and jumping to its last record (tabrix-view.sh), and
# one full redraw of the dump (Google Benchmark).
find_package(benchmark REQUIRED)

add_executable(tabrix_open_last ${CMAKE_CURRENT_LIST_DIR}/tabrix/open_last.cpp)
target_link_libraries(tabrix_open_last PRIVATE tabrix_core filetools_warnings)

add_executable(tabrix_redraw_bench ${CMAKE_CURRENT_LIST_DIR}/tabrix/redraw_bench.cpp)
target_link_libraries(tabrix_redraw_bench PRIVATE tabrix_ui benchmark::benchmark filetools_warnings
                      filetools_qt_defaults)
