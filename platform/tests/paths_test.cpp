#include "plat/paths.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Paths, FiletoolsHomeHoldsEverything) {
  ScopedEnv env;
  env.set("FILETOOLS_HOME", "/srv/ft");
  env.set("XDG_CONFIG_HOME", "/elsewhere");
  EXPECT_EQ(plat::registry_directory(), "/srv/ft/registry");
  EXPECT_EQ(plat::windows_directory(), "/srv/ft/windows");
  EXPECT_EQ(plat::system_directory(), "/srv/ft/system");
}

TEST(Paths, XdgDefaultsWithoutFiletoolsHome) {
  ScopedEnv env;
  env.set("FILETOOLS_HOME", nullptr);
  env.set("HOME", "/home/ann");
  env.set("XDG_CONFIG_HOME", nullptr);
  env.set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(plat::registry_directory(), "/home/ann/.config/filetools/registry");
  EXPECT_EQ(plat::windows_directory(), "/home/ann/.config/filetools/windows");
  EXPECT_EQ(plat::system_directory(), "/home/ann/.local/share/filetools/system");

  env.set("XDG_CONFIG_HOME", "/cfg");
  env.set("XDG_DATA_HOME", "/data");
  EXPECT_EQ(plat::registry_directory(), "/cfg/filetools/registry");
  EXPECT_EQ(plat::system_directory(), "/data/filetools/system");

  // An empty FILETOOLS_HOME or a relative XDG folder counts as not set.
  env.set("FILETOOLS_HOME", "");
  env.set("XDG_CONFIG_HOME", "relative/cfg");
  EXPECT_EQ(plat::windows_directory(), "/home/ann/.config/filetools/windows");
}

TEST(Paths, EnsureDirectoryMakesParentsAndReportsFailure) {
  plat::testkit::TempHome temp;
  std::error_code error;
  auto deep = temp.dir() / "a" / "b" / "c";
  ASSERT_TRUE(plat::ensure_directory(deep, error)) << error.message();
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  EXPECT_TRUE(plat::ensure_directory(deep, error));  // already there

  auto file = temp.write_file("plain", "x");
  EXPECT_FALSE(plat::ensure_directory(file / "sub", error));
  EXPECT_TRUE(error);
}

}  // namespace
