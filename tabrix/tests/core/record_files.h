#pragma once
// Small record files for the analysis tests, and a fixture that opens them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tabrix/core/record_commands.h"
#include "tabrix/core/viewer_state.h"
#include "temp_home.h"

namespace tabrix::testing {

// Records of `lrecl` bytes, one per string, each padded with '.' (or cut) to the length.
inline std::string Records(const std::vector<std::string>& records, int lrecl) {
  std::string bytes;
  for (const std::string& r : records) {
    std::string record = r.substr(0, static_cast<std::size_t>(lrecl));
    record.resize(static_cast<std::size_t>(lrecl), '.');
    bytes += record;
  }
  return bytes;
}

class RecordFileTest : public plat::testkit::TempHomeTest {
 protected:
  ViewerState state;
  std::string path;

  void Open(const std::string& bytes, int lrecl) {
    state.LRECL = lrecl;
    path = temp.write_file("data.bin", bytes).string();
    ASSERT_TRUE(OpenDataFile(state, path));
  }
  void Select(int start, int length) {
    state.SelStart = start;
    state.SelLength = length;
  }
};

}  // namespace tabrix::testing
