# registry.sh: the registry store's read and change at 20,000 keys.
add_executable(registry_bench ${CMAKE_CURRENT_LIST_DIR}/platform/registry_bench.cpp)
target_link_libraries(registry_bench PRIVATE platform filetools_warnings)
