// `filetools-shell remove` with the real Joinder library, ended right after each step of
// its writes: each registry root is exactly as setup left it or exactly as a whole
// uninstall leaves it, never with some of Joinder's keys and not others.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/replacement_file.h"
#include "plat/shell/shell_commands.h"
#include "scripted_user.h"
#include "temp_home.h"

namespace plat::shell {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

class RemoveCrash : public TempHomeTest {
 protected:
  // Joinder installed beside entries of other programs in both roots.
  void make_installed_state() const {
    fs::remove_all(temp.home());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run_shell({"setup", JOINDER_INF}, out, err), 0) << err.str();
    std::error_code error;
    ASSERT_TRUE(RegistryKey::create(RegistryRoot::ClassesRoot, ".txt", error)
                    ->set_string("", "txtfile", error));
    ASSERT_TRUE(RegistryKey::create(RegistryRoot::LocalMachine, "Software\\Other", error)
                    ->set_dword("Kept", 1, error));
  }

  static std::map<RegistryRoot, std::string> roots() {
    std::map<RegistryRoot, std::string> now;
    for (const RegistryRoot root : {RegistryRoot::ClassesRoot, RegistryRoot::LocalMachine})
      now[root] = read_file(registry_file(root));
    return now;
  }

  // The uninstall in a child that ends after `step` steps of its writes (0: never).
  static int remove_in_child(int step) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int status = 0;
      {
        plat::testing::ScriptedUser user;
        user.answer_message(MessageAnswer::Ok);
        std::optional<ScopedCrashAfterStep> crash;
        if (step > 0) crash.emplace(step);
        std::ostringstream out;
        std::ostringstream err;
        status = run_shell({"remove", "UlvJoinder"}, out, err);
      }
      ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

TEST_F(RemoveCrash, EachRootIsAsInstalledOrFullyUninstalledAtEveryStep) {
  make_installed_state();
  const auto installed = roots();
  ASSERT_EQ(remove_in_child(0), 0);
  const auto removed = roots();
  for (const auto& [root, text] : installed) ASSERT_NE(text, removed.at(root));
  EXPECT_EQ(removed.at(RegistryRoot::ClassesRoot).find("B2D4ADE0"), std::string::npos);

  int steps = 0;
  for (int step = 1; step < 100; ++step) {
    make_installed_state();
    const int status = remove_in_child(step);
    if (status == 0) break;  // the uninstall ended before that step: every step was tried
    ASSERT_EQ(status, kCrashExitStatus) << "step " << step;
    ++steps;
    for (const auto& [root, text] : roots()) {
      EXPECT_TRUE(text == installed.at(root) || text == removed.at(root))
          << "step " << step << ": " << registry_root_name(root)
          << " is neither as installed nor as uninstalled";
    }
  }
  EXPECT_GE(steps, 2 * 5);  // two roots, each with its sync, mode, link, rename, folder sync
}

}  // namespace
}  // namespace plat::shell
