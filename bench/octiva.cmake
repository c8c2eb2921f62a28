# octiva.sh: the byte document's timings (open, in-place save, rewrite, page reads).
add_executable(octiva_bench ${CMAKE_CURRENT_LIST_DIR}/octiva/octiva_bench.cpp)
target_link_libraries(octiva_bench PRIVATE octiva_core filetools_warnings)
