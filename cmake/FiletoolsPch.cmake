# FILETOOLS_PCH: the targets of the build read precompiled headers made once, of the
# standard, POSIX, Qt and GoogleTest headers the suite's sources include most, instead of
# parsing those headers again in each of several hundred files. It is for the clang builds
# (the sanitizer and fuzz presets), where every file of a build is compiled with the same
# flags: clang takes a precompiled header into a file whose macros differ from the
# header's only by ones added or left out, so a few headers serve libraries, programs and
# tests alike. (GCC takes one only into files with exactly the header's macros, which
# differ from target to target here.)
#
# The default build does not use them: it compiles each file of the programs and
# libraries as it is written, so a missing #include is an error there, as it is in the
# linter's run.
option(FILETOOLS_PCH "Compile every target with shared precompiled headers (clang)" OFF)

if(FILETOOLS_PCH AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "FILETOOLS_PCH needs clang: GCC's precompiled headers are used only "
                      "by files compiled with the same macros")
endif()

set(_filetools_pch_std_headers
  <algorithm> <array> <atomic> <cerrno> <charconv> <chrono> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional>
  <random> <set> <sstream> <string> <string_view> <system_error> <thread> <utility> <vector>
  <fcntl.h> <sys/stat.h> <sys/wait.h> <unistd.h>)
set(_filetools_pch_qt_headers
  <QAction> <QApplication> <QCheckBox> <QDialog> <QDialogButtonBox> <QFile> <QFileInfo>
  <QFont> <QFontMetrics> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
  <QMainWindow> <QMenu> <QMenuBar> <QPainter> <QPlainTextEdit> <QPrinter> <QPushButton>
  <QRadioButton> <QScrollBar> <QString> <QStringList> <QTimer> <QVBoxLayout> <QWidget>)
set(_filetools_pch_test_headers <gtest/gtest.h>)

# Called once, after every target is defined. A precompiled header holds the macros its
# headers were read with, so there are three, one for each way the suite's files see Qt:
#   filetools_pch_plain   no Qt (the libraries without widgets and their tests);
#   filetools_pch_qt      Qt with the suite's strict settings (filetools_qt_defaults);
#   filetools_pch_qt_lax  Qt without them (some tests and small programs).
# Clang also keeps apart code made position-independent for a library and for a
# program; programs that link Qt are compiled as library code already (Qt asks for
# -fPIC), so with the header the others are too.
function(filetools_use_shared_pch)
  if(NOT FILETOOLS_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/filetools_pch.cpp)
  file(WRITE ${source} "// The shared precompiled headers' own file.\n")
  set(plain ${_filetools_pch_std_headers})
  set(qt ${_filetools_pch_std_headers} ${_filetools_pch_qt_headers})
  if(FILETOOLS_TESTS)
    list(APPEND plain ${_filetools_pch_test_headers})
    list(APPEND qt <QTest> ${_filetools_pch_test_headers})
  endif()
  add_library(filetools_pch_plain STATIC ${source})
  target_precompile_headers(filetools_pch_plain PRIVATE ${plain})
  add_library(filetools_pch_qt STATIC ${source})
  add_library(filetools_pch_qt_lax STATIC ${source})
  target_link_libraries(filetools_pch_qt PRIVATE filetools_qt_defaults)
  foreach(maker filetools_pch_qt filetools_pch_qt_lax)
    target_link_libraries(${maker} PRIVATE Qt6::Widgets Qt6::PrintSupport)
    if(FILETOOLS_TESTS)
      # Qt Test's headers and macro without linking it: linking would define the folder
      # macros Qt Test gives each target a value of its own for.
      target_include_directories(${maker} PRIVATE
                                 $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${maker} PRIVATE QT_TESTLIB_LIB)
    endif()
    target_precompile_headers(${maker} PRIVATE ${qt})
  endforeach()
  foreach(maker filetools_pch_plain filetools_pch_qt filetools_pch_qt_lax)
    target_link_libraries(${maker} PRIVATE filetools_warnings)
    if(FILETOOLS_TESTS)
      target_link_libraries(${maker} PRIVATE GTest::gtest)
    endif()
  endforeach()

  _filetools_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^filetools_pch_"
       OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    set(seen "")
    _filetools_compile_deps(${target} seen)
    list(FILTER seen INCLUDE REGEX "^(Qt6::|filetools_qt_defaults$)")
    if(NOT seen)
      set(maker filetools_pch_plain)
    elseif("filetools_qt_defaults" IN_LIST seen)
      set(maker filetools_pch_qt)
    else()
      set(maker filetools_pch_qt_lax)
    endif()
    if(type STREQUAL "EXECUTABLE")
      target_compile_options(${target} PRIVATE -fPIC)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${maker})
  endforeach()
endfunction()

# The targets whose compile settings reach TARGET: what it links, and what those pass on
# to whoever links them (not what they link only for themselves).
function(_filetools_compile_deps target seen_var)
  set(seen ${${seen_var}})
  get_target_property(own ${target} LINK_LIBRARIES)
  foreach(dep IN LISTS own)
    _filetools_passed_on(${dep} seen)
  endforeach()
  set(${seen_var} ${seen} PARENT_SCOPE)
endfunction()

function(_filetools_passed_on dep seen_var)
  set(seen ${${seen_var}})
  if(dep MATCHES "^\\$<" OR dep IN_LIST seen OR NOT TARGET ${dep})
    return()
  endif()
  list(APPEND seen ${dep})
  get_target_property(passed ${dep} INTERFACE_LINK_LIBRARIES)
  if(passed)
    foreach(next IN LISTS passed)
      _filetools_passed_on(${next} seen)
    endforeach()
  endif()
  set(${seen_var} ${seen} PARENT_SCOPE)
endfunction()

function(_filetools_targets_under dir out)
  get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _filetools_targets_under(${sub} below)
    list(APPEND here ${below})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()
