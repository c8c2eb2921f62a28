// The setup step ended at every step of its writes: its copies and each registry root are
// each exactly as they were or exactly as a whole setup leaves them, never a part, and the
// next setup finishes the work and leaves nothing else in the folders.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plat/atomic_file.h"
#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/replacement_file.h"
#include "plat/shell/inf_setup.h"
#include "temp_home.h"

namespace plat::shell {
namespace {

namespace fs = std::filesystem;
using plat::testkit::file_names;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

constexpr const char* inf_text = R"([Version]
Signature="$CHICAGO$"
[DefaultInstall]
CopyFiles=Files
AddReg=Reg
[DestinationDirs]
Files=11,Ext
[Files]
lib.so
lib.inf
[Reg]
HKCR,CLSID\%Class%,,,"Test extension"
HKCR,CLSID\%Class%\InprocServer32,,,"%11%/Ext/lib.so"
HKCR,CLSID\%Class%\InprocServer32,ThreadingModel,,"Apartment"
HKCR,*\shellex\ContextMenuHandlers\%Class%,,,"Test extension"
HKCR,Folder\shellex\ContextMenuHandlers\%Class%,,,"Test extension"
HKLM,Software\Microsoft\Windows\CurrentVersion\Uninstall\Test,DisplayName,,"Test extension"
HKLM,Software\Microsoft\Windows\CurrentVersion\Uninstall\Test,UninstallString,,"filetools-shell rundll %11%/Ext/lib.so,Uninstall"
[Strings]
Class="{00000000-1111-2222-3333-444444444444}"
)";

// The files the setup writes, by path, with their bytes.
using State = std::map<fs::path, std::string>;

class SetupCrash : public TempHomeTest {
 protected:
  void SetUp() override {
    inf = temp.write_file("source/lib.inf", inf_text);
    temp.write_file("source/lib.so", std::string(200000, 'n'));
    files = {registry_file(RegistryRoot::ClassesRoot), registry_file(RegistryRoot::LocalMachine),
             system_directory() / "Ext/lib.so", system_directory() / "Ext/lib.inf"};
  }

  // An earlier version installed, and entries of other programs in both roots.
  void make_old_state() {
    fs::remove_all(temp.home());
    std::error_code error;
    ASSERT_TRUE(RegistryKey::create(RegistryRoot::ClassesRoot, ".txt", error)
                    ->set_string("", "txtfile", error));
    ASSERT_TRUE(RegistryKey::create(RegistryRoot::LocalMachine, "Software\\Other", error)
                    ->set_dword("Kept", 1, error));
    fs::create_directories(system_directory() / "Ext");
    ASSERT_TRUE(replace_file_contents(system_directory() / "Ext/lib.so", "old library", error));
  }

  State state() const {
    State now;
    for (const auto& file : files)
      now[file] = fs::exists(file) ? read_file(file) : std::string("<none>");
    return now;
  }

  // Runs the setup in a child that ends after `step` steps of its writes (0: never);
  // returns the child's exit status.
  int run_child(int step) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int status = 0;
      {
        std::optional<ScopedCrashAfterStep> crash;
        if (step > 0) crash.emplace(step);
        std::string error;
        status = run_setup(inf, error) ? 0 : 1;
      }
      ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fs::path inf;
  std::vector<fs::path> files;
};

TEST_F(SetupCrash, EveryFileIsTheOldOrTheNewOneAtEveryStep) {
  make_old_state();
  const State old_state = state();
  ASSERT_EQ(run_child(0), 0);
  const State new_state = state();
  for (const auto& file : files) ASSERT_NE(old_state.at(file), new_state.at(file)) << file;
  const auto folder_names = [&] {
    return std::vector<std::vector<std::string>>{file_names(registry_directory()),
                                                 file_names(system_directory() / "Ext")};
  };
  const auto tidy = folder_names();

  int steps = 0;
  for (int step = 1; step < 200; ++step) {
    make_old_state();
    const int status = run_child(step);
    if (status == 0) break;  // the setup ended before that step: every step was tried
    ASSERT_EQ(status, kCrashExitStatus) << "step " << step;
    ++steps;
    const State now = state();
    for (const auto& file : files) {
      EXPECT_TRUE(now.at(file) == old_state.at(file) || now.at(file) == new_state.at(file))
          << "step " << step << ": " << file << " is neither the old nor the new one";
    }
    // The next setup finishes the work and nothing of the killed one stays beside it.
    ASSERT_EQ(run_child(0), 0) << "step " << step;
    EXPECT_EQ(state(), new_state) << "step " << step;
    EXPECT_EQ(folder_names(), tidy) << "step " << step;
  }
  // Two copies and two roots, each with its data, sync, mode, link, rename and folder sync.
  EXPECT_GE(steps, 4 * 5);
}

}  // namespace
}  // namespace plat::shell
