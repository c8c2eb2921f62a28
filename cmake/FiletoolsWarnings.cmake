# One interface target carries the suite's warning flags; every target links it.
add_library(filetools_warnings INTERFACE)
target_compile_options(filetools_warnings INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports -Wrestrict inside std::string at -O3 where nothing overlaps (GCC bug
# 105329, fixed in 13); it would break every optimised build with warnings as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(filetools_warnings INTERFACE -Wno-restrict)
endif()
if(FILETOOLS_WERROR)
  target_compile_options(filetools_warnings INTERFACE -Werror)
endif()

# Qt strictness that does not fight the byte strings the tools work with.
add_library(filetools_qt_defaults INTERFACE)
target_compile_definitions(filetools_qt_defaults INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_CAST_FROM_BYTEARRAY QT_NO_FOREACH QT_NO_KEYWORDS QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)
