# The line-difference engine: two random texts through run_engine; the hunks must apply.
filetools_add_fuzzer(fuzz_engine
  SOURCES fuzz_engine.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/twincal/engine/tests
  LIBS twincal_engine)
