# Inputs and the measuring wrapper for engine.sh.
add_executable(engine_input_gen engine_input_gen.cpp)
target_link_libraries(engine_input_gen PRIVATE filetools_warnings)
add_executable(run_measured run_measured.cpp)
target_link_libraries(run_measured PRIVATE filetools_warnings)
