#include "plat/store_notices.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "plat/atomic_file.h"
#include "plat/paths.h"
#include "plat/profile.h"
#include "plat/registry.h"
#include "plat/replacement_file.h"
#include "scripted_user.h"
#include "temp_home.h"

namespace {

using plat::RegistryKey;
using plat::RegistryRoot;

class StoreNotices : public plat::testkit::TempHomeTest {
 protected:
  void SetUp() override { plat::report_store_problems_in_message_boxes(); }
  void TearDown() override {
    plat::set_registry_problem_handler({});
    plat::set_profile_problem_handler({});
  }

  static void write_bad_file(RegistryRoot root, std::string_view text) {
    std::filesystem::create_directories(plat::registry_directory());
    std::error_code error;
    ASSERT_TRUE(plat::replace_file_contents(plat::registry_file(root), text, error));
  }

  plat::testing::ScriptedUser user;
};

TEST_F(StoreNotices, AFailedSettingsWriteIsShownOncePerRoot) {
  std::error_code error;
  auto key = RegistryKey::create(RegistryRoot::CurrentUser, "Software\\Orvane\\Tabrix", error);
  ASSERT_TRUE(key) << error.message();
  auto machine = RegistryKey::create(RegistryRoot::LocalMachine, "Software\\Orvane", error);
  ASSERT_TRUE(machine) << error.message();
  user.answer_message(plat::MessageAnswer::Ok);
  user.answer_message(plat::MessageAnswer::Ok);
  {
    plat::ScopedReplacementFaults full({1, false, false, ENOSPC});
    EXPECT_FALSE(key->set_dword("Width", 640, error));
    EXPECT_EQ(error, std::errc::no_space_on_device);
  }
  {
    plat::ScopedReplacementFaults full({1, false, false, ENOSPC});
    EXPECT_FALSE(key->set_dword("Height", 480, error));  // the same root again: no second box
  }
  {
    plat::ScopedReplacementFaults full({0, true, false, EIO});
    EXPECT_FALSE(machine->set_string("Path", "x", error));
  }
  ASSERT_EQ(user.message_boxes().size(), 2u);
  const QString& text = user.message_boxes()[0].text;
  EXPECT_TRUE(text.contains(
      QString::fromStdString(plat::registry_file(RegistryRoot::CurrentUser).string())))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("No space left on device"))) << text.toStdString();
  EXPECT_EQ(user.message_boxes()[0].icon, plat::MessageIcon::Warning);
  EXPECT_TRUE(user.message_boxes()[1].text.contains(QStringLiteral("HKEY_LOCAL_MACHINE.reg")));
  // The program goes on: the next change works.
  EXPECT_TRUE(key->set_dword("Width", 640, error)) << error.message();
}

TEST_F(StoreNotices, AMovedAsideFileIsShownOncePerRoot) {
  user.answer_message(plat::MessageAnswer::Ok);
  write_bad_file(RegistryRoot::CurrentUser, "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"open\n");
  EXPECT_TRUE(RegistryKey::open(RegistryRoot::CurrentUser, ""));
  write_bad_file(RegistryRoot::CurrentUser, "not a registry file\n");
  EXPECT_TRUE(RegistryKey::open(RegistryRoot::CurrentUser, ""));
  ASSERT_EQ(user.message_boxes().size(), 1u);
  const std::string text = user.message_boxes()[0].text.toStdString();
  EXPECT_NE(text.find(plat::registry_file(RegistryRoot::CurrentUser).string()), std::string::npos)
      << text;
  EXPECT_NE(text.find("moved to"), std::string::npos) << text;
  EXPECT_NE(text.find("line 4: unterminated string"), std::string::npos) << text;

  user.answer_message(plat::MessageAnswer::Ok);
  write_bad_file(RegistryRoot::ClassesRoot, "junk\n");
  EXPECT_TRUE(RegistryKey::open(RegistryRoot::ClassesRoot, ""));
  EXPECT_EQ(user.message_boxes().size(), 2u);
}

TEST_F(StoreNotices, AFailedProfileWriteIsShownOncePerFile) {
  // A file where the folder should be: no write can succeed, whoever runs the test.
  const std::filesystem::path blocker = plat::windows_directory() / "blocker";
  std::filesystem::create_directories(plat::windows_directory());
  std::error_code error;
  ASSERT_TRUE(plat::replace_file_contents(blocker, "x", error)) << error.message();
  const std::filesystem::path one = blocker / "one.ini";
  const std::filesystem::path two = blocker / "two.ini";
  user.answer_message(plat::MessageAnswer::Ok);
  user.answer_message(plat::MessageAnswer::Ok);
  EXPECT_FALSE(plat::profile_write_string("Options", "Tab size", "4", one, error));
  EXPECT_EQ(error, std::errc::not_a_directory);
  EXPECT_FALSE(plat::profile_write_string("Font", "Weight", "700", one, error));
  EXPECT_FALSE(plat::profile_write_string("Options", "Tab size", "4", two, error));
  // A value the format cannot hold is the caller's business, not a failed write.
  EXPECT_FALSE(plat::profile_write_string("Options", "Tab size", "4\n5", "fine.ini", error));
  EXPECT_EQ(error, std::errc::invalid_argument);
  ASSERT_EQ(user.message_boxes().size(), 2u);
  const std::string text = user.message_boxes()[0].text.toStdString();
  EXPECT_NE(text.find(one.string()), std::string::npos) << text;
  EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
  EXPECT_EQ(user.message_boxes()[0].icon, plat::MessageIcon::Warning);
  EXPECT_NE(user.message_boxes()[1].text.toStdString().find(two.string()), std::string::npos);
  // The program goes on: a file that can be written is.
  EXPECT_TRUE(plat::profile_write_string("Options", "Tab size", "4", "fine.ini", error))
      << error.message();
  EXPECT_EQ(plat::profile_get_int("Options", "Tab size", 8, "fine.ini"), 4);
}

}  // namespace
