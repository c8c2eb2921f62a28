# tabrix: opening a large record file and jumping to its last record (tabrix-view.sh), one
# full redraw of the dump (Google Benchmark), and the analyses over a 1 GiB file against a
# plain read of it (tabrix-scan.sh).
find_package(benchmark REQUIRED)

add_executable(tabrix_open_last ${CMAKE_CURRENT_LIST_DIR}/tabrix/open_last.cpp)
target_link_libraries(tabrix_open_last PRIVATE tabrix_core filetools_warnings)

add_executable(tabrix_redraw_bench ${CMAKE_CURRENT_LIST_DIR}/tabrix/redraw_bench.cpp)
target_link_libraries(tabrix_redraw_bench PRIVATE tabrix_ui benchmark::benchmark filetools_warnings
                      filetools_qt_defaults)

add_executable(tabrix_scan_input_gen ${CMAKE_CURRENT_LIST_DIR}/tabrix/scan_input_gen.cpp)
target_link_libraries(tabrix_scan_input_gen PRIVATE filetools_warnings)

add_executable(tabrix_scan_run ${CMAKE_CURRENT_LIST_DIR}/tabrix/scan_run.cpp)
target_link_libraries(tabrix_scan_run PRIVATE tabrix_core filetools_warnings)

# The time from Escape to the end of each scan on a large cold file (tabrix-cancel.sh).
add_executable(tabrix_cancel_latency ${CMAKE_CURRENT_LIST_DIR}/tabrix/cancel_latency.cpp)
target_link_libraries(tabrix_cancel_latency PRIVATE tabrix_ui filetools_testing_qt
                      filetools_warnings filetools_qt_defaults)
