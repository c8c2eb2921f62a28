# The line-difference engine: two random texts through run_engine; the hunks must apply.
# The fuzzer sets the engine's tuning (its source folder holds that header).
filetools_add_fuzzer(fuzz_engine
  SOURCES fuzz_engine.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/twincal/engine/tests ${PROJECT_SOURCE_DIR}/twincal/engine/src
  LIBS twincal_engine)
