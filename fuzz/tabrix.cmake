# tabrix: the numeric field decoder, and a field list loaded and applied to one record.
filetools_add_fuzzer(fuzz_tabrix_decode_numeric
  SOURCES fuzz_tabrix_decode_numeric.cpp
  LIBS tabrix_core)
filetools_add_fuzzer(fuzz_tabrix_extract
  SOURCES fuzz_tabrix_extract.cpp
  LIBS tabrix_core)
