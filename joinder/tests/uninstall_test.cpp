// Uninstall through the library's export, as the library runner calls it.

#include <filesystem>

#include <gtest/gtest.h>

#include "joinder/core/registration.h"
#include "plat/com/interfaces.h"
#include "plat/paths.h"
#include "plat/registry.h"
#include "scripted_user.h"
#include "temp_home.h"

extern "C" void Uninstall(plat::com::HWND, void*, const char*, int);

namespace joinder {
namespace {

namespace fs = std::filesystem;
using plat::RegistryKey;
using plat::RegistryRoot;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

class UninstallTest : public TempHomeTest {
 protected:
  void SetUp() override {
    std::error_code error;
    for (const char* key : {class_key, file_handler_key, folder_handler_key, "CLSID\\{other}"})
      ASSERT_TRUE(RegistryKey::create(RegistryRoot::ClassesRoot, key, error));
    ASSERT_TRUE(RegistryKey::create(RegistryRoot::LocalMachine, uninstall_key, error));
  }
  static bool registered() {
    return RegistryKey::open(RegistryRoot::ClassesRoot, class_key) &&
           RegistryKey::open(RegistryRoot::ClassesRoot, file_handler_key) &&
           RegistryKey::open(RegistryRoot::ClassesRoot, folder_handler_key) &&
           RegistryKey::open(RegistryRoot::LocalMachine, uninstall_key);
  }
  plat::testing::ScriptedUser user;
};

TEST_F(UninstallTest, SchedulesTheFilesAndRemovesEveryEntry) {
  user.answer_message(plat::MessageAnswer::Ok);
  Uninstall(nullptr, nullptr, "", 1);
  const std::string folder = (plat::system_directory() / "ShellExt").string();
  EXPECT_EQ(read_file(plat::windows_directory() / "WININIT.INI"),
            "[rename]\r\nNUL=" + folder + "/Joinder.dll\r\nNUL=" + folder + "/Joinder.inf\r\n");
  ASSERT_EQ(user.message_boxes().size(), 1U);
  EXPECT_EQ(
      user.message_boxes()[0].text,
      "The following files will be deleted the next time you reboot:\n\nJoinder.dll\nJoinder.inf");
  EXPECT_EQ(user.message_boxes()[0].caption, "Joinder");
  EXPECT_FALSE(RegistryKey::open(RegistryRoot::ClassesRoot, class_key));
  EXPECT_FALSE(RegistryKey::open(RegistryRoot::ClassesRoot, file_handler_key));
  EXPECT_FALSE(RegistryKey::open(RegistryRoot::ClassesRoot, folder_handler_key));
  EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, uninstall_key));
  EXPECT_TRUE(RegistryKey::open(RegistryRoot::ClassesRoot, "CLSID\\{other}"));
}

TEST_F(UninstallTest, AnExistingRenameFileOnlyGivesTheFailureMessage) {
  std::error_code error;
  ASSERT_TRUE(plat::ensure_directory(plat::windows_directory(), error));
  const auto file = temp.write_file("unused", "");
  fs::copy_file(file, plat::windows_directory() / "WININIT.INI");
  user.answer_message(plat::MessageAnswer::Ok);
  Uninstall(nullptr, nullptr, "", 1);
  ASSERT_EQ(user.message_texts(), std::vector<QString>{"Failed to create WININIT.INI"});
  EXPECT_EQ(user.message_boxes()[0].caption, "Joinder");
  EXPECT_EQ(read_file(plat::windows_directory() / "WININIT.INI"), "");
  EXPECT_TRUE(registered());
}

TEST_F(UninstallTest, NoCommandLineDoesNothing) {
  Uninstall(nullptr, nullptr, nullptr, 1);
  EXPECT_TRUE(user.message_boxes().empty());
  EXPECT_FALSE(fs::exists(plat::windows_directory() / "WININIT.INI"));
  EXPECT_TRUE(registered());
}

}  // namespace
}  // namespace joinder
