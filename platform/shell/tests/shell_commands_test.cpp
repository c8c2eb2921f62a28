#include "plat/shell/shell_commands.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plat/file_name_qt.h"
#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/shell/bundled_setup.h"
#include "plat/shell/removable_programs.h"
#include "scripted_user.h"
#include "temp_home.h"

namespace plat::shell {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

// Sets (or, with nullopt, unsets) an environment variable for its lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct ShellRun {
  int status;
  std::string out;
  std::string err;
};

ShellRun shell(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_shell(arguments, out, err);
  return {status, out.str(), err.str()};
}

constexpr const char* small_inf = R"([Version]
Signature="$CHICAGO$"
[DefaultInstall]
CopyFiles=Files
AddReg=Reg
[DestinationDirs]
Files=11,Small Ext
[Files]
small.so
[Reg]
HKLM,Software\Microsoft\Windows\CurrentVersion\Uninstall\Small,UninstallString,,"filetools-shell boot"
)";

class ShellCommands : public TempHomeTest {};

TEST_F(ShellCommands, MistakesAreToldOnTheErrorStreamWithTheirStatus) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* said;
  };
  const std::vector<Case> cases{
      {{}, 2, "usage:"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"setup", "a.inf", "b.inf"}, 2, "usage: filetools-shell setup"},
      {{"setup", "/no/such.inf"}, 1, "/no/such.inf"},
      {{"rundll"}, 2, "usage: filetools-shell rundll"},
      {{"rundll", "Joinder.dll"}, 2, "expected LIBRARY,ENTRY"},
      {{"rundll", "/no/such/lib.so,Entry"}, 1, "/no/such/lib.so"},
      {{"remove", "Nothing"}, 1, "no removable program"},
      {{"menu", "--list"}, 2, "no paths"},
      {{"integrate", "--sideways"}, 2, "usage: filetools-shell integrate"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_shell(c.arguments, out, err), c.status) << c.said;
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_shell({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("menu [--list | --choose LABEL] PATH..."), std::string::npos);
  EXPECT_EQ(run_shell({"programs"}, out, err), 0);  // nothing installed: an empty list
  EXPECT_EQ(run_shell({"boot"}, out, err), 0);      // nothing left for the start
}

TEST(MenuArguments, OptionsOnlyBeforeTheFirstPathOrTheEnd) {
  struct Case {
    std::vector<std::string> arguments;
    bool list;
    std::string choose;
    std::vector<std::string> paths;
  };
  const std::vector<Case> cases{
      {{"a", "--list", "--"}, false, "", {"a", "--list", "--"}},
      {{"--list", "-x", "--choose", "b"}, true, "", {"-x", "--choose", "b"}},
      {{"--choose", "Item", "--", "--", "--list"}, false, "Item", {"--", "--list"}},
      {{"--", "--choose", "x"}, false, "", {"--choose", "x"}},
      {{"--list", "--"}, true, "", {}},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_menu_arguments(c.arguments);
    EXPECT_EQ(parsed.list, c.list) << c.arguments.front();
    EXPECT_EQ(parsed.choose, c.choose) << c.arguments.front();
    EXPECT_EQ(parsed.paths, c.paths) << c.arguments.front();
  }
  // A file named "--list" shows the menu: it needs windows.
  EXPECT_TRUE(needs_windows({"menu", "a", "--list"}));
  EXPECT_TRUE(needs_windows({"menu", "--", "--list"}));
}

// An uninstall takes its own entry away; when it is still there afterwards the uninstall
// failed, and remove says so with a non-zero status.
TEST_F(ShellCommands, RemoveFailsWhenTheUninstallLeavesItsEntry) {
  std::error_code error;
  const std::string root = uninstall_root;
  auto stubborn = RegistryKey::create(RegistryRoot::LocalMachine, root + "\\Stubborn", error);
  ASSERT_TRUE(stubborn);
  ASSERT_TRUE(stubborn->set_string("UninstallString", "filetools-shell programs", error));
  const ShellRun run = shell({"remove", "Stubborn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("did not finish"), std::string::npos) << run.err;
  auto broken = RegistryKey::create(RegistryRoot::LocalMachine, root + "\\Broken", error);
  ASSERT_TRUE(broken->set_string("UninstallString",
                                 "filetools-shell rundll \"/no/such lib.so\",Uninstall", error));
  EXPECT_EQ(shell({"remove", "Broken"}).status, 1);
}

// A verb's program gets each file name as its bytes, one that is not UTF-8 included.
TEST_F(ShellCommands, AVerbGetsTheFileNameAsItsBytes) {
  plat::testing::ScriptedUser user;
  const std::string path = temp.write_file("odd \xFF name.txt", "x").string();
  std::error_code error;
  auto verb = RegistryKey::create(RegistryRoot::ClassesRoot, "*\\shell\\View\\command", error);
  ASSERT_TRUE(verb);
  ASSERT_TRUE(verb->set_string("", "\"/opt/file tools/view\" \"%1\"", error));
  user.answer_start(true);
  EXPECT_EQ(shell({"menu", "--choose", "View", path}).status, 0);
  ASSERT_EQ(user.programs().size(), 1U);
  EXPECT_EQ(user.programs()[0].program, QStringLiteral("/opt/file tools/view"));
  ASSERT_EQ(user.programs()[0].arguments.size(), 1);
  EXPECT_EQ(plat::file_name_to_bytes(user.programs()[0].arguments[0]).toStdString(), path);
}

// Setup makes sure the login entry that runs `boot` is there, so the deletions an
// uninstall leaves always happen; and the folders setup made go once they are empty.
TEST_F(ShellCommands, SetupMakesTheLoginEntryAndItsFoldersGoAfterTheUninstall) {
  temp.write_file("small.inf", small_inf);
  temp.write_file("small.so", "library");
  const fs::path config = temp.dir() / "config";
  {
    ScopedVariable home("FILETOOLS_HOME", std::nullopt);
    ScopedVariable config_home("XDG_CONFIG_HOME", config.string());
    ScopedVariable data_home("XDG_DATA_HOME", (temp.dir() / "data").string());
    const ShellRun run = shell({"setup", (temp.dir() / "small.inf").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string entry = read_file(config / "autostart/filetools-shell-boot.desktop");
    EXPECT_NE(entry.find(" boot\n"), std::string::npos) << entry;
    EXPECT_EQ(read_file(system_directory() / "Small Ext/small.so"), "library");
    // A second setup finds the entry as it is and writes nothing.
    const ShellRun again = shell({"setup", (temp.dir() / "small.inf").string()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "");
    fs::remove_all(config.parent_path() / "config/filetools");
  }
  // With FILETOOLS_HOME set no login entry is made anywhere.
  fs::remove_all(config);
  ASSERT_EQ(shell({"setup", (temp.dir() / "small.inf").string()}).status, 0);
  EXPECT_FALSE(fs::exists(config));
  const fs::path folder = system_directory() / "Small Ext";
  ASSERT_TRUE(fs::exists(folder / "small.so"));

  // The uninstall (here: its entry runs boot) leaves the folder while its file is there.
  std::error_code error;
  ASSERT_EQ(shell({"remove", "Small"}).status, 1);  // its entry stays: a failure
  EXPECT_TRUE(fs::exists(folder));
  // What an uninstall leaves for the next start; then boot takes the emptied folders too.
  temp.write_file("home/windows/WININIT.INI",
                  "[rename]\r\nNUL=" + (folder / "small.so").string() + "\r\n");
  const ShellRun boot = shell({"boot"});
  EXPECT_EQ(boot.status, 0) << boot.err;
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(system_directory()));  // setup made it too
  EXPECT_TRUE(fs::exists(windows_directory()));
}

TEST_F(ShellCommands, AFolderSetupFoundOrThatHoldsAFileStays) {
  temp.write_file("small.inf", small_inf);
  temp.write_file("small.so", "library");
  fs::create_directories(system_directory());
  ASSERT_EQ(shell({"setup", (temp.dir() / "small.inf").string()}).status, 0);
  const fs::path folder = system_directory() / "Small Ext";
  temp.write_file("home/system/Small Ext/mine.txt", "the user's");
  fs::remove(folder / "small.so");
  EXPECT_EQ(shell({"boot"}).status, 0);
  EXPECT_TRUE(fs::exists(folder / "mine.txt"));
  fs::remove(folder / "mine.txt");
  EXPECT_EQ(shell({"boot"}).status, 0);  // the record kept it until it was empty
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(system_directory()));  // it was there before setup
}

TEST_F(ShellCommands, TheBundledSetupInformationIsFoundBesideTheInstalledHost) {
  const auto tree = [&](const std::string& inf) {
    fs::path root = temp.dir() / inf.substr(0, inf.find('/'));
    temp.write_file(inf, "[Version]\n");
    temp.write_file(root.filename().string() + "/bin/filetools-shell", "");
    return root;
  };
  const fs::path installed = tree("usr/lib/filetools/Joinder.inf");
  EXPECT_EQ(bundled_setup_information(installed / "bin/filetools-shell"),
            installed / "lib/filetools/Joinder.inf");
  const fs::path build = tree("build/joinder/Joinder.inf");
  EXPECT_EQ(bundled_setup_information(build / "bin/filetools-shell"),
            build / "joinder/Joinder.inf");
  const fs::path multiarch = tree("multi/lib/x86_64-linux-gnu/filetools/Joinder.inf");
  const fs::path none = tree("none/lib/Joinder.inf");
  EXPECT_EQ(bundled_setup_information(none / "bin/filetools-shell"), std::nullopt);
#ifdef __x86_64__
  EXPECT_EQ(bundled_setup_information(multiarch / "bin/filetools-shell"),
            multiarch / "lib/x86_64-linux-gnu/filetools/Joinder.inf");
#endif
}

// Started where there is no display, the host's menu says so in one line and exits 1,
// instead of letting the window system abort it.
TEST(ShellHostProgram, WithoutADisplayTheMenuSaysSoInOneLine) {
  QProcess host;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  host.setProcessEnvironment(environment);
  host.start(QStringLiteral(FILETOOLS_SHELL_PROGRAM),
             {QStringLiteral("menu"), QStringLiteral("a")});
  ASSERT_TRUE(host.waitForFinished(60000));
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), 1);
  const QString said = QString::fromLocal8Bit(host.readAllStandardError());
  EXPECT_TRUE(said.startsWith(QStringLiteral("filetools-shell: no display found")))
      << said.toStdString();
  EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
}

TEST(NeedsWindows, OnlyCommandsThatMayShowWindows) {
  EXPECT_TRUE(needs_windows({"menu", "a", "b"}));
  EXPECT_FALSE(needs_windows({"menu", "--list", "a"}));
  EXPECT_TRUE(needs_windows({"rundll", "x,y"}));
  EXPECT_TRUE(needs_windows({"remove", "x"}));
  for (const char* command : {"setup", "boot", "programs", "integrate"})
    EXPECT_FALSE(needs_windows({command})) << command;
  EXPECT_FALSE(needs_windows({}));
}

}  // namespace
}  // namespace plat::shell
