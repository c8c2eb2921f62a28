#include "plat/registry.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kill_harness.h"
#include "plat/atomic_file.h"
#include "plat/paths.h"
#include "plat/replacement_file.h"
#include "temp_home.h"

namespace {

using plat::RegistryKey;
using plat::RegistryRoot;
using plat::RegistryValue;
using plat::RegistryValueKind;
using plat::testkit::read_file;

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;

class RegistryStore : public plat::testkit::TempHomeTest {
 protected:
  void SetUp() override {
    previous_ = plat::set_registry_notice_handler(
        [this](const std::string& message) { notices.push_back(message); });
  }
  void TearDown() override { plat::set_registry_notice_handler(previous_); }

  static std::filesystem::path user_file() { return plat::registry_file(kUser); }

  void write_user_file(std::string_view bytes) {
    std::filesystem::create_directories(plat::registry_directory());
    std::error_code error;
    ASSERT_TRUE(plat::replace_file_contents(user_file(), bytes, error)) << error.message();
  }

  // The files a bad HKEY_CURRENT_USER.reg was moved to, by name.
  static std::map<std::string, std::string> moved_files() {
    std::map<std::string, std::string> found;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(plat::registry_directory(), ignored)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("HKEY_CURRENT_USER.reg.bad-", 0) == 0) found[name] = read_file(entry.path());
    }
    return found;
  }

  static RegistryKey create(std::string_view path) {
    std::error_code error;
    auto key = RegistryKey::create(kUser, path, error);
    EXPECT_TRUE(key) << path << ": " << error.message();
    return key.value();
  }

  std::vector<std::string> notices;

 private:
  plat::RegistryNoticeHandler previous_;
};

TEST_F(RegistryStore, KeepsValuesWithTheirKindsInReadableText) {
  RegistryKey key = create("Software\\Orvane\\Tabrix");
  EXPECT_EQ(key.path(), "Software\\Orvane\\Tabrix");
  std::error_code error;
  EXPECT_TRUE(key.set_dword("LRECL", 1024, error)) << error.message();
  EXPECT_TRUE(key.set_string("Character Set", "ASCII", error));
  EXPECT_TRUE(key.set_string("", "default value", error));
  EXPECT_TRUE(key.set_binary("Font", {0xf3, 0xff, 0xff, 0xff, 0x00, 0x00}, error));

  EXPECT_EQ(read_file(user_file()),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvane]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvane\\Tabrix]\n"
            "\"LRECL\"=dword:00000400\n"
            "\"Character Set\"=\"ASCII\"\n"
            "@=\"default value\"\n"
            "\"Font\"=hex:f3,ff,ff,ff,00,00\n");

  // A fresh handle reads the file afresh and sees each value with its kind.
  auto again = RegistryKey::open(kUser, "software\\orvane\\tabrix");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->path(), "Software\\Orvane\\Tabrix");
  EXPECT_EQ(again->get("lrecl"), RegistryValue::from_dword(1024));
  EXPECT_EQ(again->get("CHARACTER SET"), RegistryValue::from_string("ASCII"));
  EXPECT_EQ(again->get(""), RegistryValue::from_string("default value"));
  EXPECT_EQ(again->get("Font")->kind, RegistryValueKind::Binary);
  EXPECT_FALSE(again->get("Missing"));

  // A string that cannot sit between quotes stays a string.
  EXPECT_TRUE(key.set_string("Lines", std::string("a\r\nb\0c", 6), error));
  EXPECT_EQ(again->get("Lines"), RegistryValue::from_string(std::string("a\r\nb\0c", 6)));

  // Nothing but the root's file and its lock is left in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(plat::registry_directory())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "HKEY_CURRENT_USER.reg" || name == "HKEY_CURRENT_USER.reg.lock") << name;
  }
}

TEST_F(RegistryStore, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  RegistryKey key = create("Software\\Quenfield Software\\Octiva\\Settings");
  std::error_code error;
  ASSERT_TRUE(key.set_dword("Data Width", 32, error));
  ASSERT_TRUE(key.set_dword("Font Size", 8, error));
  // Another handle spelled differently reaches the same key and the same value.
  RegistryKey other = create("SOFTWARE\\quenfield software\\OCTIVA\\settings");
  EXPECT_EQ(other.path(), "Software\\Quenfield Software\\Octiva\\Settings");
  ASSERT_TRUE(other.set_string("DATA WIDTH", "16", error));
  RegistryKey child = create("software\\QUENFIELD SOFTWARE\\Recent File List");

  auto values = key.values();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "Data Width");
  EXPECT_EQ(values[0].value, RegistryValue::from_string("16"));
  EXPECT_EQ(values[1].name, "Font Size");
  EXPECT_EQ(child.path(), "Software\\Quenfield Software\\Recent File List");
  EXPECT_EQ(RegistryKey::open(kUser, "Software\\Quenfield Software")->subkeys(),
            (std::vector<std::string>{"Octiva", "Recent File List"}));
  EXPECT_EQ(read_file(user_file()).find("SOFTWARE"), std::string::npos);
}

TEST_F(RegistryStore, DeletesValuesAndWholeKeys) {
  RegistryKey app = create("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Octiva");
  std::error_code error;
  ASSERT_TRUE(app.set_string("DisplayName", "Octiva", error));
  ASSERT_TRUE(app.set_string("UninstallString", "octiva /uninstall", error));
  auto deep = app.create_subkey("A\\B\\C", error);
  ASSERT_TRUE(deep) << error.message();
  ASSERT_TRUE(deep->set_dword("x", 1, error));
  RegistryKey sibling = create("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OctivaX");

  EXPECT_TRUE(app.delete_value("displayname", error)) << error.message();
  EXPECT_FALSE(app.get("DisplayName"));
  EXPECT_FALSE(app.delete_value("DisplayName", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);

  EXPECT_TRUE(plat::delete_registry_key(
      kUser, "software\\microsoft\\windows\\currentversion\\uninstall\\octiva", error))
      << error.message();
  EXPECT_FALSE(RegistryKey::open(kUser, app.path()));
  EXPECT_FALSE(RegistryKey::open(kUser, deep->path()));
  EXPECT_TRUE(RegistryKey::open(kUser, sibling.path()));
  EXPECT_EQ(read_file(user_file()).find("Octiva]"), std::string::npos);

  // The handles outlive their key: reads come back empty, changes fail and make nothing.
  EXPECT_FALSE(app.get("UninstallString"));
  EXPECT_TRUE(app.values().empty());
  EXPECT_TRUE(app.subkeys().empty());
  EXPECT_FALSE(app.set_dword("x", 1, error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(app.set_many({{"a", RegistryValue::from_dword(1)}}, error));
  EXPECT_FALSE(app.create_subkey("New", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(RegistryKey::open(kUser, app.path()));

  EXPECT_FALSE(plat::delete_registry_key(kUser, app.path(), error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(plat::delete_registry_key(kUser, "", error));
  EXPECT_EQ(error, std::errc::invalid_argument);
}

// A group's changes reach the file only at its commit, each root's in one replacement:
// until then the file is the old one (same inode), afterwards it is what the changes made
// one by one would have made.
TEST_F(RegistryStore, AGroupMakesEachRootsChangesInOneReplacement) {
  std::error_code error;
  RegistryKey old_key = create("Software\\Old");
  ASSERT_TRUE(old_key.set_string("Kept", "yes", error));
  ASSERT_TRUE(create("Software\\Gone").set_dword("n", 1, error));
  const std::string before = read_file(user_file());
  struct stat start {};
  ASSERT_EQ(::stat(user_file().c_str(), &start), 0);
  const auto machine_file = plat::registry_file(RegistryRoot::LocalMachine);
  {
    plat::RegistryChangeGroup group;
    auto key = RegistryKey::create(kUser, "Software\\New\\Deep", error);
    ASSERT_TRUE(key) << error.message();
    EXPECT_TRUE(key->set_string("Name", "value", error));
    EXPECT_TRUE(key->set_dword("Count", 3, error));
    EXPECT_TRUE(old_key.delete_value("Kept", error));
    EXPECT_TRUE(plat::delete_registry_key(kUser, "Software\\Gone", error));
    // Not there: passed over at the commit, as it would be alone.
    EXPECT_TRUE(plat::delete_registry_key(kUser, "Software\\Never", error));
    auto machine = RegistryKey::create(RegistryRoot::LocalMachine, "Software\\M", error);
    ASSERT_TRUE(machine);
    EXPECT_TRUE(machine->set_string("", "default", error));
    {
      plat::RegistryChangeGroup inner;  // joins the outer group
      EXPECT_TRUE(create("Software\\Inner").set_dword("x", 7, error));
      EXPECT_TRUE(inner.commit(error));
    }
    // Nothing is written yet, and reads see the store as it is.
    EXPECT_EQ(read_file(user_file()), before);
    EXPECT_FALSE(std::filesystem::exists(machine_file));
    EXPECT_FALSE(RegistryKey::open(kUser, "Software\\New"));
    ASSERT_TRUE(group.commit(error)) << error.message();
  }
  struct stat end {};
  ASSERT_EQ(::stat(user_file().c_str(), &end), 0);
  EXPECT_NE(end.st_ino, start.st_ino);
  const auto deep = RegistryKey::open(kUser, "software\\new\\deep");
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->get_string("Name"), "value");
  EXPECT_EQ(deep->get_dword("Count"), 3U);
  EXPECT_FALSE(old_key.get("Kept"));
  EXPECT_TRUE(RegistryKey::open(kUser, "Software\\Old"));
  EXPECT_FALSE(RegistryKey::open(kUser, "Software\\Gone"));
  EXPECT_EQ(RegistryKey::open(kUser, "Software\\Inner")->get_dword("x"), 7U);
  EXPECT_EQ(RegistryKey::open(RegistryRoot::LocalMachine, "Software\\M")->get_string(""),
            "default");

  // A group that is not committed changes nothing, and changes after it are written at once.
  const std::string committed = read_file(user_file());
  {
    plat::RegistryChangeGroup dropped;
    EXPECT_TRUE(plat::delete_registry_key(kUser, "Software\\Old", error));
  }
  EXPECT_EQ(read_file(user_file()), committed);
  EXPECT_TRUE(plat::delete_registry_key(kUser, "Software\\Old", error));
  EXPECT_FALSE(RegistryKey::open(kUser, "Software\\Old"));
}

TEST_F(RegistryStore, EnumeratesInCreationOrderAndKeepsRootsApart) {
  std::error_code error;
  auto classes = RegistryKey::create(RegistryRoot::ClassesRoot, "*\\shell\\Octiva\\command", error);
  ASSERT_TRUE(classes) << error.message();
  ASSERT_TRUE(classes->set_string("", "octiva \"%1\"", error));
  auto folder = RegistryKey::create(RegistryRoot::ClassesRoot, "Folder\\shellex", error);
  ASSERT_TRUE(folder);
  auto clsid = RegistryKey::create(RegistryRoot::ClassesRoot, "CLSID", error);
  ASSERT_TRUE(clsid);

  auto root = RegistryKey::open(RegistryRoot::ClassesRoot, "");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->subkeys(), (std::vector<std::string>{"*", "Folder", "CLSID"}));
  EXPECT_FALSE(RegistryKey::open(kUser, "*"));
  EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, "CLSID"));
  EXPECT_FALSE(std::filesystem::exists(user_file()));

  auto key = RegistryKey::open(RegistryRoot::ClassesRoot, "*\\shell\\octiva\\command");
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->set_many({{"b", RegistryValue::from_dword(2)},
                             {"a", RegistryValue::from_binary({1, 2})},
                             {"B", RegistryValue::from_dword(3)}},
                            error));
  auto values = key->values();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].name, "");
  EXPECT_EQ(values[1].name, "b");
  EXPECT_EQ(values[1].value, RegistryValue::from_dword(3));
  EXPECT_EQ(values[2].name, "a");
  EXPECT_NE(read_file(plat::registry_file(RegistryRoot::ClassesRoot))
                .find("[HKEY_CLASSES_ROOT\\*\\shell\\Octiva\\command]\n@=\"octiva \\\"%1\\\"\"\n"),
            std::string::npos);

  // Values on the root itself have a section of their own.
  ASSERT_TRUE(root->set_dword("Version", 1, error));
  EXPECT_EQ(RegistryKey::open(RegistryRoot::ClassesRoot, "")->get("version"),
            RegistryValue::from_dword(1));
}

TEST_F(RegistryStore, RefusesNamesTheFileCannotHold) {
  RegistryKey key = create("Software\\Orvane\\Tabrix");
  std::error_code error;
  ASSERT_TRUE(key.set_dword("LRECL", 80, error));
  const std::string before = read_file(user_file());
  for (std::string_view path : {"\\Software", "Software\\", "A\\\\B", "A\nB", "A\rB"}) {
    EXPECT_FALSE(RegistryKey::create(kUser, path, error)) << path;
    EXPECT_EQ(error, std::errc::invalid_argument) << path;
    EXPECT_FALSE(RegistryKey::open(kUser, path));
  }
  EXPECT_FALSE(key.set_string("two\nlines", "x", error));
  EXPECT_EQ(error, std::errc::invalid_argument);
  EXPECT_FALSE(key.set_many({{"fine", RegistryValue::from_dword(1)},
                             {std::string("nul\0", 4), RegistryValue::from_dword(2)}},
                            error));
  EXPECT_EQ(error, std::errc::invalid_argument);
  EXPECT_FALSE(key.create_subkey("a\\\\b", error));
  EXPECT_EQ(read_file(user_file()), before);
}

TEST_F(RegistryStore, ReadsNeitherCreateNorWrite) {
  EXPECT_FALSE(RegistryKey::open(kUser, "Software"));
  auto root = RegistryKey::open(kUser, "");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->subkeys().empty());
  EXPECT_FALSE(root->get("x"));
  EXPECT_FALSE(std::filesystem::exists(temp.home()));

  // Creating a key that is already there leaves the file as it was, hand edits and all.
  write_user_file("REGEDIT4\n; mine\n[HKEY_CURRENT_USER\\A]\n");
  RegistryKey a = create("a");
  EXPECT_EQ(a.path(), "A");
  EXPECT_EQ(read_file(user_file()), "REGEDIT4\n; mine\n[HKEY_CURRENT_USER\\A]\n");
}

TEST_F(RegistryStore, ReportsFileSystemFailuresAsErrors) {
  // The registry folder cannot be made: FILETOOLS_HOME is a plain file.
  temp.write_file("home", "not a folder");
  std::error_code error;
  EXPECT_FALSE(RegistryKey::create(kUser, "Software", error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(RegistryKey::open(kUser, ""));
  std::filesystem::remove(temp.home());

  // A root file that cannot be read is neither replaced nor moved aside.
  std::filesystem::create_directories(user_file() / "inside");
  EXPECT_FALSE(RegistryKey::create(kUser, "Software", error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(std::filesystem::is_directory(user_file() / "inside"));
  EXPECT_TRUE(moved_files().empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(RegistryStore, ConcurrentWritersLoseNothing) {
  constexpr int kChildren = 8;
  constexpr int kValuesEach = 25;
  RegistryKey key = create("Software\\Race");
  std::error_code error;
  ASSERT_TRUE(key.set_string("Before", "kept", error));

  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      char byte;
      // Every child waits here until the parent closes its end of the pipe.
      while (::read(gate[0], &byte, 1) < 0) {
      }
      bool ok = true;
      for (int i = 0; i < kValuesEach; ++i) {
        std::error_code e;
        std::string name = "child " + std::to_string(c) + " value " + std::to_string(i);
        // Each child writes through its own handle, half of them spelled differently.
        auto mine = RegistryKey::open(kUser, c % 2 ? "SOFTWARE\\RACE" : "Software\\Race");
        ok = ok && mine && mine->set_dword(name, static_cast<std::uint32_t>(c * 1000 + i), e);
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto values = key.values();
  ASSERT_EQ(values.size(), 1u + kChildren * kValuesEach);
  EXPECT_EQ(key.get("Before"), RegistryValue::from_string("kept"));
  for (int c = 0; c < kChildren; ++c) {
    for (int i = 0; i < kValuesEach; ++i) {
      std::string name = "child " + std::to_string(c) + " value " + std::to_string(i);
      EXPECT_EQ(key.get(name), RegistryValue::from_dword(static_cast<std::uint32_t>(c * 1000 + i)))
          << name;
    }
  }
  EXPECT_TRUE(moved_files().empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(RegistryStore, BadFileIsMovedAsideOnceAndTheNextWriteStartsFresh) {
  const std::string bad =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Orvane\\Tabrix]\n\"LRECL\"=dword:00000400\n"
      "\"Character Set\"=\"ASCII\n";
  write_user_file(bad);

  RegistryKey key = create("Software\\Orvane\\Tabrix");
  std::error_code error;
  ASSERT_TRUE(key.set_dword("LRECL", 80, error)) << error.message();

  auto moved = moved_files();
  ASSERT_EQ(moved.size(), 1u);
  const auto& [moved_name, moved_bytes] = *moved.begin();
  EXPECT_EQ(moved_bytes, bad);
  ASSERT_EQ(notices.size(), 1u);
  const std::string& notice = notices[0];
  EXPECT_NE(notice.find(user_file().string()), std::string::npos) << notice;
  EXPECT_NE(notice.find("line 5: unterminated string"), std::string::npos) << notice;
  EXPECT_NE(notice.find((plat::registry_directory() / moved_name).string()), std::string::npos)
      << notice;

  // The root started empty: only what was written since is there.
  EXPECT_EQ(read_file(user_file()),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\Orvane]\n"
            "\n[HKEY_CURRENT_USER\\Software\\Orvane\\Tabrix]\n\"LRECL\"=dword:00000050\n");
  EXPECT_FALSE(key.get("Character Set"));
  ASSERT_TRUE(key.set_string("Character Set", "EBCDIC", error));
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(moved_files().size(), 1u);
}

TEST_F(RegistryStore, ReadThatFindsABadFileMovesItAsideToo) {
  write_user_file("REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:zz\n");
  EXPECT_FALSE(RegistryKey::open(kUser, "A"));
  EXPECT_TRUE(RegistryKey::open(kUser, "")->subkeys().empty());
  EXPECT_FALSE(std::filesystem::exists(user_file()));
  ASSERT_EQ(moved_files().size(), 1u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("line 3: bad dword value \"zz\""), std::string::npos) << notices[0];
}

TEST_F(RegistryStore, MovedFilesAreNeverReplaced) {
  // Names a first bad file would take in the next few seconds are already there.
  std::filesystem::create_directories(plat::registry_directory());
  std::map<std::string, std::string> taken;
  const std::time_t now = std::time(nullptr);
  for (int s = 0; s < 3; ++s) {
    std::time_t t = now + s;
    std::tm local{};
    ::localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("HKEY_CURRENT_USER.reg.bad-") + stamp;
    taken[name] = "taken " + std::to_string(s);
    temp.write_file("home/registry/" + name, taken[name]);
  }

  std::error_code error;
  write_user_file("first bad file\n");
  ASSERT_TRUE(RegistryKey::create(kUser, "A", error)) << error.message();
  write_user_file("REGEDIT4\nsecond bad file\n");
  ASSERT_TRUE(RegistryKey::create(kUser, "B", error)) << error.message();

  auto moved = moved_files();
  ASSERT_EQ(moved.size(), 5u);
  std::vector<std::string> contents;
  for (const auto& [name, bytes] : moved) {
    if (taken.count(name)) {
      EXPECT_EQ(bytes, taken[name]) << name;
    } else {
      contents.push_back(bytes);
    }
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents,
            (std::vector<std::string>{"REGEDIT4\nsecond bad file\n", "first bad file\n"}));
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].find("line 1:"), std::string::npos) << notices[0];
  EXPECT_NE(notices[1].find("line 2: unexpected text \"second bad file\""), std::string::npos)
      << notices[1];
  EXPECT_FALSE(RegistryKey::open(kUser, "A"));
  EXPECT_TRUE(RegistryKey::open(kUser, "B"));
}

TEST_F(RegistryStore, BadFileThatCannotBeMovedIsLeftAloneAndReportedOnce) {
  // The lock cannot be taken (its name is a folder), so nothing may touch the file.
  const std::string bad = "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=hex:zz\n";
  write_user_file(bad);
  std::filesystem::path lock = user_file();
  lock += ".lock";
  std::filesystem::create_directory(lock);

  EXPECT_FALSE(RegistryKey::open(kUser, "A"));
  EXPECT_FALSE(RegistryKey::open(kUser, "A"));
  std::error_code error;
  EXPECT_FALSE(RegistryKey::create(kUser, "B", error));
  EXPECT_TRUE(error);
  EXPECT_EQ(read_file(user_file()), bad);
  EXPECT_TRUE(moved_files().empty());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("line 3: bad hex byte \"zz\""), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("could not be moved aside"), std::string::npos) << notices[0];

  // Once the lock can be taken again, the next access moves it aside as usual.
  std::filesystem::remove(lock);
  ASSERT_TRUE(RegistryKey::create(kUser, "B", error)) << error.message();
  ASSERT_EQ(moved_files().size(), 1u);
  EXPECT_EQ(moved_files().begin()->second, bad);
  EXPECT_EQ(notices.size(), 2u);
}

TEST_F(RegistryStore, DefaultNoticeGoesToStandardError) {
  plat::set_registry_notice_handler({});
  write_user_file("not a registry file\n");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(RegistryKey::open(kUser, "A"));
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find(user_file().string()), std::string::npos) << printed;
  EXPECT_EQ(printed.substr(printed.size() - 1), "\n");
}

}  // namespace

namespace {

using plat::testkit::file_names;

TEST_F(RegistryStore, TypedReadsGiveAValueOnlyOfItsKind) {
  RegistryKey key = create("Software\\Orvane\\Octiva");
  std::error_code error;
  ASSERT_TRUE(key.set_string("Text Editor", "xdg-open", error));
  ASSERT_TRUE(key.set_dword("Fixed Columns", 16, error));
  ASSERT_TRUE(key.set_binary("Font", {0xf3, 0xff, 0x00}, error));
  EXPECT_EQ(key.get_string("text editor"), "xdg-open");
  EXPECT_EQ(key.get_dword("FIXED COLUMNS"), 16u);
  EXPECT_EQ(key.get_binary("Font"), (std::vector<std::uint8_t>{0xf3, 0xff, 0x00}));
  for (const char* name : {"Text Editor", "Fixed Columns", "Font", "Missing"}) {
    const int kinds = key.get_string(name).has_value() + key.get_dword(name).has_value() +
                      key.get_binary(name).has_value();
    EXPECT_EQ(kinds, std::string_view(name) == "Missing" ? 0 : 1) << name;
  }
  EXPECT_EQ(key.get_string("Fixed Columns"), std::nullopt);
  EXPECT_EQ(key.get_dword("Font"), std::nullopt);
}

// Reads keep the parsed root; whatever another program does to the file is seen.
TEST_F(RegistryStore, SeesEveryChangeOfTheFileUnderIt) {
  RegistryKey key = create("A");
  std::error_code error;
  ASSERT_TRUE(key.set_dword("n", 1, error));
  ASSERT_EQ(key.get_dword("n"), 1u);

  // Replaced by another program (a new file).
  write_user_file("REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"n\"=dword:00000002\n");
  EXPECT_EQ(key.get_dword("n"), 2u);

  // Edited in place to the same size, at another time.
  {
    const int fd = ::open(user_file().c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"n\"=dword:00000003\n";
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    const timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 5}};
    ASSERT_EQ(::futimens(fd, later), 0);
    ::close(fd);
  }
  EXPECT_EQ(key.get_dword("n"), 3u);

  // Replaced by a file of the same size and modification time: another inode.
  {
    const auto other =
        temp.write_file("other.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"n\"=dword:00000004\n");
    const timespec same[2] = {{0, UTIME_OMIT}, {2'000'000'000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), same, 0), 0);
    ASSERT_EQ(::rename(other.c_str(), user_file().c_str()), 0);
  }
  EXPECT_EQ(key.get_dword("n"), 4u);

  // A change starts from the file as it is now, not from what was read before.
  ASSERT_TRUE(key.set_dword("m", 5, error));
  EXPECT_EQ(key.get_dword("n"), 4u);
  std::filesystem::remove(user_file());
  EXPECT_EQ(key.get_dword("n"), std::nullopt);
  EXPECT_FALSE(RegistryKey::open(kUser, "A"));
}

TEST_F(RegistryStore, WritesThroughALinkedFileAndKeepsTheLink) {
  std::filesystem::create_directories(plat::registry_directory());
  std::filesystem::create_directory(temp.dir() / "synced");
  const auto real = temp.write_file("synced/user.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n");
  ASSERT_EQ(::symlink(real.c_str(), user_file().c_str()), 0);
  RegistryKey key = create("A");
  std::error_code error;
  ASSERT_TRUE(key.set_string("x", "through", error)) << error.message();
  EXPECT_TRUE(std::filesystem::is_symlink(user_file()));
  EXPECT_EQ(read_file(real), "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"through\"\n");
  EXPECT_EQ(key.get_string("x"), "through");
  EXPECT_EQ(file_names(temp.dir() / "synced"), std::vector<std::string>{"user.reg"});

  // A bad file behind the link is moved aside where it is; the link stays and the next
  // change makes a fresh file behind it.
  ASSERT_TRUE(plat::replace_file_contents(real, "not a registry file\n", error));
  ASSERT_TRUE(RegistryKey::create(kUser, "A\\B", error)) << error.message();
  EXPECT_TRUE(std::filesystem::is_symlink(user_file()));
  EXPECT_EQ(file_names(temp.dir() / "synced").size(), 2u);
  EXPECT_EQ(read_file(real), "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\n[HKEY_CURRENT_USER\\A\\B]\n");
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(RegistryStore, ALinkedLockFileIsRefused) {
  std::filesystem::create_directories(plat::registry_directory());
  const auto planted = temp.dir() / "planted";
  std::filesystem::path lock = user_file();
  lock += ".lock";
  ASSERT_EQ(::symlink(planted.c_str(), lock.c_str()), 0);
  std::error_code error;
  EXPECT_FALSE(RegistryKey::create(kUser, "A", error));
  EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
  EXPECT_FALSE(std::filesystem::exists(planted));
  EXPECT_FALSE(std::filesystem::exists(user_file()));
}

TEST_F(RegistryStore, AFailedWriteKeepsTheFileAndLeavesNothing) {
  RegistryKey key = create("A");
  std::error_code error;
  ASSERT_TRUE(key.set_dword("n", 1, error));
  const std::string before = read_file(user_file());
  for (const plat::ReplacementFaults& faults : {plat::ReplacementFaults{1, false, false, ENOSPC},
                                                plat::ReplacementFaults{0, true, false, EIO},
                                                plat::ReplacementFaults{0, false, true, EIO}}) {
    plat::ScopedReplacementFaults injected(faults);
    EXPECT_FALSE(key.set_dword("n", 2, error));
    EXPECT_EQ(error.value(), faults.error);
    EXPECT_EQ(read_file(user_file()), before);
    EXPECT_EQ(key.get_dword("n"), 1u);
    EXPECT_EQ(file_names(plat::registry_directory()),
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
  }
}

// A change (here a group of several in one root) ended right after each step of its write
// leaves the root's file exactly old or exactly new; the next change leaves nothing else.
TEST_F(RegistryStore, AChangeEndedAtEveryStepLeavesTheOldOrTheNewFile) {
  std::error_code error;
  ASSERT_TRUE(create("Software\\Before").set_string("Kept", "yes", error));
  const std::string old_text = read_file(user_file());
  const auto change = [] {
    std::error_code e;
    plat::RegistryChangeGroup group;
    auto key = RegistryKey::create(kUser, "Software\\After", e);
    for (std::uint32_t n = 0; key && n < 20; ++n) key->set_dword("n" + std::to_string(n), n, e);
    plat::delete_registry_key(kUser, "Software\\Before", e);
    return group.commit(e);
  };
  const auto run_child = [&](int step) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      bool done = false;
      {
        std::optional<plat::ScopedCrashAfterStep> crash;
        if (step > 0) crash.emplace(step);
        done = change();
      }
      ::_exit(done ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(run_child(0), 0);
  const std::string new_text = read_file(user_file());
  ASSERT_NE(new_text, old_text);
  const std::vector<std::string> only_the_store{"HKEY_CURRENT_USER.reg",
                                                "HKEY_CURRENT_USER.reg.lock"};
  int steps = 0;
  for (int step = 1; step < 50; ++step) {
    write_user_file(old_text);
    const int status = run_child(step);
    if (status == 0) break;
    ASSERT_EQ(status, plat::kCrashExitStatus) << "step " << step;
    ++steps;
    const std::string now = read_file(user_file());
    EXPECT_TRUE(now == old_text || now == new_text) << "step " << step;
    create("Software\\Next");  // the next change tidies the folder
    EXPECT_EQ(file_names(plat::registry_directory()), only_the_store) << "step " << step;
  }
  EXPECT_GE(steps, 5);
}

// A writer killed at random moments of its changes leaves the file exactly as one of
// them made it. Nothing else stays: a kill in the instant between naming the new file and
// renaming it over the old one can leave that name, and the next change removes it.
TEST_F(RegistryStore, KilledWritersLeaveTheOldOrTheNewFileAndNothingElse) {
  plat::RegistryTree base;
  for (int i = 0; i < 2000; ++i) {
    base.create("Software\\Bulk\\Key " + std::to_string(i))
        ->set_value("Value", RegistryValue::from_string("some text " + std::to_string(i)));
  }
  const std::string base_text = plat::format_registry(base, "HKEY_CURRENT_USER");
  write_user_file(base_text);
  const auto expected_with = [&](std::uint32_t counter) {
    plat::RegistryTree tree = base;
    tree.create("Software\\Counter")->set_value("n", RegistryValue::from_dword(counter));
    return plat::format_registry(tree, "HKEY_CURRENT_USER");
  };
  const std::vector<std::string> only_the_store{"HKEY_CURRENT_USER.reg",
                                                "HKEY_CURRENT_USER.reg.lock"};

  std::mt19937 random(20261224);
  std::uint32_t last = 0;
  int killed = 0;
  int named_for_an_instant = 0;
  for (int run = 0; run < 30; ++run) {
    const std::uint32_t from = last + 1;
    auto result = plat::testkit::run_and_kill(
        [from] {
          std::error_code e;
          auto key = RegistryKey::create(kUser, "Software\\Counter", e);
          for (std::uint32_t n = from; key; ++n) {
            if (!key->set_dword("n", n, e)) break;
          }
        },
        std::chrono::milliseconds(40), random);
    killed += result.killed ? 1 : 0;
    const std::string text = read_file(user_file());
    if (file_names(plat::registry_directory()) != only_the_store) ++named_for_an_instant;
    RegistryKey counter = create("Software\\Counter");  // a change: it tidies the folder
    const std::uint32_t now = counter.get_dword("n").value_or(0);
    EXPECT_GE(now, last) << "run " << run;
    // Compared whole but not printed whole: the file is about 100 KB.
    const bool exact =
        now == 0
            ? text == base_text || text == base_text + "\n[HKEY_CURRENT_USER\\Software\\Counter]\n"
            : text == expected_with(now);
    EXPECT_TRUE(exact) << "run " << run << ": the file is neither the old nor the new one";
    EXPECT_EQ(file_names(plat::registry_directory()), only_the_store) << "run " << run;
    last = now;
  }
  EXPECT_EQ(killed, 30);
  EXPECT_GT(last, 0u) << "no change ever completed";
  // The instant is short; most kills must find nothing at all.
  EXPECT_LE(named_for_an_instant, 10);
  std::printf("killed %d writers; %d left a named file for the next change to remove\n", killed,
              named_for_an_instant);
}

}  // namespace
