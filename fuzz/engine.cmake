# The line-difference engine: two random texts through run_engine; the hunks must apply.
set(engine_dir ${PROJECT_SOURCE_DIR}/twincal/engine)
filetools_add_fuzzer(fuzz_engine
  SOURCES fuzz_engine.cpp
          ${engine_dir}/src/messages.cpp
          ${engine_dir}/src/option_scanner.cpp
          ${engine_dir}/src/run_engine.cpp
          ${engine_dir}/src/compare_operands.cpp
          ${engine_dir}/src/read_texts.cpp
          ${engine_dir}/src/compare_texts.cpp
          ${engine_dir}/src/write_hunks.cpp
          ${PROJECT_SOURCE_DIR}/platform/src/text_mode.cpp
          ${PROJECT_SOURCE_DIR}/platform/src/atomic_file.cpp
          ${PROJECT_SOURCE_DIR}/platform/src/unique_file.cpp
  INCLUDES ${engine_dir}/include ${engine_dir}/src ${engine_dir}/tests
           ${PROJECT_SOURCE_DIR}/platform/include)
