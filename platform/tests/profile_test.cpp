#include "plat/profile.h"

#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "plat/paths.h"
#include "plat/replacement_file.h"
#include "temp_home.h"

namespace {

using plat::testkit::read_file;
using Profile = plat::testkit::TempHomeTest;

constexpr const char* kSample =
    "; settings\r\n"
    "[Display]\r\n"
    "Font = Courier New \r\n"
    "Quoted=\"  padded  \"\r\n"
    "TabSize=8 spaces\r\n"
    "\r\n"
    "[Files]\r\n"
    "Last=/tmp/a.txt\r\n";

TEST_F(Profile, ReadsStringsWithTheFamiliarRules) {
  auto file = temp.write_file("app.ini", kSample);
  EXPECT_EQ(plat::profile_get_string("display", "FONT", "x", file), "Courier New");
  EXPECT_EQ(plat::profile_get_string("Display", "Quoted", "x", file), "  padded  ");
  EXPECT_EQ(plat::profile_get_string("Display", "Missing", "dflt", file), "dflt");
  EXPECT_EQ(plat::profile_get_string("Nope", "Font", "dflt", file), "dflt");
  EXPECT_EQ(plat::profile_get_string("Files", "Last", "", file), "/tmp/a.txt");
  EXPECT_EQ(plat::profile_get_string("Files", "Last", "dflt", temp.dir() / "absent.ini"), "dflt");
}

TEST_F(Profile, ReadsIntegersAsTheLeadingDecimalNumber) {
  struct Case {
    const char* value;
    int expected;
  };
  const Case cases[] = {
      {"8", 8},
      {"8 spaces", 8},
      {"-12x", -12},
      {"+7", 7},
      {"abc", 99},
      {"", 99},
      {"  42  ", 42},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"0x10", 0},
  };
  for (const auto& c : cases) {
    auto file = temp.write_file("n.ini", std::string("[S]\nN=") + c.value + "\n");
    EXPECT_EQ(plat::profile_get_int("S", "N", 99, file), c.expected) << c.value;
  }
  auto file = temp.write_file("n.ini", "[S]\n");
  EXPECT_EQ(plat::profile_get_int("S", "N", 5, file), 5);
}

TEST_F(Profile, WriteChangesOneLineAndKeepsTheRest) {
  auto file = temp.write_file("app.ini", kSample);
  std::error_code error;
  ASSERT_TRUE(plat::profile_write_string("DISPLAY", "font", "Terminal", file, error));
  EXPECT_EQ(read_file(file),
            "; settings\r\n"
            "[Display]\r\n"
            "Font=Terminal\r\n"
            "Quoted=\"  padded  \"\r\n"
            "TabSize=8 spaces\r\n"
            "\r\n"
            "[Files]\r\n"
            "Last=/tmp/a.txt\r\n");

  // A new key goes at the end of its section, before the blank line; a new section at the end.
  ASSERT_TRUE(plat::profile_write_string("Display", "LineNumbers", "1", file, error));
  ASSERT_TRUE(plat::profile_write_string("Print", "Font", "Courier", file, error));
  ASSERT_TRUE(plat::profile_write_string("Files", "Other", "b", file, error));
  EXPECT_EQ(read_file(file),
            "; settings\r\n"
            "[Display]\r\n"
            "Font=Terminal\r\n"
            "Quoted=\"  padded  \"\r\n"
            "TabSize=8 spaces\r\n"
            "LineNumbers=1\r\n"
            "\r\n"
            "[Files]\r\n"
            "Last=/tmp/a.txt\r\n"
            "Other=b\r\n"
            "[Print]\r\n"
            "Font=Courier\r\n");
  EXPECT_EQ(plat::profile_get_int("display", "linenumbers", 0, file), 1);
}

TEST_F(Profile, BareNameLivesInTheWindowsDirectory) {
  std::error_code error;
  ASSERT_TRUE(plat::profile_write_string("Twincal", "TabSize", "4", "twincal.ini", error))
      << error.message();
  auto path = plat::windows_directory() / "twincal.ini";
  EXPECT_EQ(plat::profile_path("twincal.ini"), path);
  EXPECT_EQ(read_file(path), "[Twincal]\nTabSize=4\n");
  EXPECT_EQ(plat::profile_get_int("twincal", "tabsize", 8, "twincal.ini"), 4);
}

TEST_F(Profile, LastLineWithoutEndingAndRefusedValues) {
  auto file = temp.write_file("a.ini", "[S]\nA=1");
  std::error_code error;
  ASSERT_TRUE(plat::profile_write_string("S", "B", "2", file, error));
  EXPECT_EQ(read_file(file), "[S]\nA=1\nB=2\n");
  // A value with a line break would smuggle extra keys into the file.
  EXPECT_FALSE(plat::profile_write_string("S", "C", "x\n[Evil]\nk=v", file, error));
  EXPECT_EQ(error, std::errc::invalid_argument);
  EXPECT_EQ(read_file(file), "[S]\nA=1\nB=2\n");
}

TEST_F(Profile, ConcurrentWritersLoseNothing) {
  auto file = temp.dir() / "shared.ini";
  constexpr int kWriters = 6;
  constexpr int kKeys = 15;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::error_code e;
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        ok &= plat::profile_write_string("W" + std::to_string(w), "K" + std::to_string(k),
                                         std::to_string(w * 100 + k), file, e);
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = -1;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kKeys; ++k) {
      EXPECT_EQ(plat::profile_get_int("W" + std::to_string(w), "K" + std::to_string(k), -1, file),
                w * 100 + k);
    }
  }
}

}  // namespace

namespace {

TEST_F(Profile, FailedWriteKeepsTheFileAndLeavesNothing) {
  const auto file = temp.write_file("tool.ini", "[Main]\nLast=1\n");
  for (const plat::ReplacementFaults& faults : {plat::ReplacementFaults{1, false, false, ENOSPC},
                                                plat::ReplacementFaults{0, true, false, EIO},
                                                plat::ReplacementFaults{0, false, true, EIO}}) {
    plat::ScopedReplacementFaults injected(faults);
    std::error_code error;
    EXPECT_FALSE(plat::profile_write_string("Main", "Last", "2", file, error));
    EXPECT_EQ(error.value(), faults.error);
    EXPECT_EQ(plat::testkit::read_file(file), "[Main]\nLast=1\n");
    EXPECT_EQ(plat::testkit::file_names(temp.dir()),
              (std::vector<std::string>{"tool.ini", "tool.ini.lock"}));
  }
}

}  // namespace
