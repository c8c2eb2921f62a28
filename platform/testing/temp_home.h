#pragma once
// A fresh scratch folder per test, with FILETOOLS_HOME pointed inside it so that the
// registry store, the Windows directory and the system directory are the test's own.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace plat::testkit {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  // The scratch folder for the test's own files; removed with everything in it.
  const std::filesystem::path& dir() const { return dir_; }
  // The FILETOOLS_HOME in force while this object lives (dir()/home, not yet created).
  const std::filesystem::path& home() const { return home_; }

  // Writes `bytes` to dir()/name and returns the full path.
  std::filesystem::path write_file(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path home_;
  std::string saved_home_;
  bool had_home_ = false;
};

// Reads a whole file as bytes (empty when it cannot be read).
std::string read_file(const std::filesystem::path& path);

// The names in a folder, sorted, hidden ones included: a leftover temporary file shows.
std::vector<std::string> file_names(const std::filesystem::path& dir);

// A gtest fixture that gives each test its own TempHome.
class TempHomeTest : public ::testing::Test {
 protected:
  TempHome temp;
};

}  // namespace plat::testkit
