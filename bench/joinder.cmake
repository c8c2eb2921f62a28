# The extension's join as a program, for joinder.sh (run_measured comes from engine.cmake).
add_executable(joinder_join joinder/join_files_main.cpp)
target_link_libraries(joinder_join PRIVATE joinder_core filetools_warnings)
