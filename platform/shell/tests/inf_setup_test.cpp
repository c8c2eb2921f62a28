#include "plat/shell/inf_setup.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/shell/command_line.h"
#include "temp_home.h"

namespace plat::shell {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

constexpr const char* sample_inf = R"(; a comment
[Version]
Signature="$CHICAGO$"

[DefaultInstall]
CopyFiles=Lib.Files
AddReg=Lib.Reg, More.Reg

[DestinationDirs]
Lib.Files=11,Sub Folder

[Lib.Files]
lib.so
notes.txt ; trailing comment

[Lib.Reg]
HKCR,CLSID\%Class%\InprocServer32,,,"%11%/Sub Folder/lib.so"
HKCR,CLSID\%Class%\InprocServer32,ThreadingModel,,"Apartment"
HKLM,Software\Test,Count,0x00010001,42
HKCU,Software\Empty Key,,0x10

[More.Reg]
HKLM,Software\Test,Quoted,,"semi; colon, ""quoted"" %%"

[Strings]
Class="{00000000-1111-2222-3333-444444444444}"
)";

class InfSetup : public TempHomeTest {};

TEST_F(InfSetup, CopiesTheFilesAndWritesTheEntries) {
  const auto inf = temp.write_file("lib.inf", sample_inf);
  temp.write_file("lib.so", "library bytes");
  temp.write_file("notes.txt", "notes");
  std::string error;
  ASSERT_TRUE(run_setup(inf, error)) << error;
  const fs::path folder = system_directory() / "Sub Folder";
  EXPECT_EQ(read_file(folder / "lib.so"), "library bytes");
  EXPECT_EQ(read_file(folder / "notes.txt"), "notes");

  const auto server = RegistryKey::open(
      RegistryRoot::ClassesRoot, "CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32");
  ASSERT_TRUE(server);
  EXPECT_EQ(server->get("")->string, (folder / "lib.so").string());
  EXPECT_EQ(server->get("ThreadingModel")->string, "Apartment");
  const auto test = RegistryKey::open(RegistryRoot::LocalMachine, "Software\\Test");
  ASSERT_TRUE(test);
  EXPECT_EQ(test->get("Count")->kind, RegistryValueKind::Dword);
  EXPECT_EQ(test->get("Count")->dword, 42U);
  EXPECT_EQ(test->get("Quoted")->string, "semi; colon, \"quoted\" %");
  const auto empty = RegistryKey::open(RegistryRoot::CurrentUser, "Software\\Empty Key");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->values().empty());
}

TEST_F(InfSetup, AMissingFileOrBadLineChangesNothing) {
  struct Case {
    const char* name;
    std::string inf;
  };
  const std::string good = sample_inf;
  std::string bad_root = good;
  bad_root.replace(bad_root.find("HKCU"), 4, "HKXX");
  const std::vector<Case> cases{
      {"missing file", good},
      {"bad root", bad_root},
      {"no version", "[DefaultInstall]\nAddReg=R\n[R]\nHKLM,Software\\X,,,\"y\"\n"},
  };
  for (const auto& c : cases) {
    const auto inf = temp.write_file("lib.inf", c.inf);
    fs::remove(temp.dir() / "lib.so");
    if (c.inf == bad_root) temp.write_file("lib.so", "x");
    temp.write_file("notes.txt", "notes");
    std::string error;
    EXPECT_FALSE(run_setup(inf, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_FALSE(fs::exists(system_directory() / "Sub Folder")) << c.name;
    EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, "Software\\Test")) << c.name;
  }
}

// A folder pasted into a command line stays one piece of one word, whatever it holds, so
// the uninstall runs the library that was installed and no other.
TEST_F(InfSetup, FoldersPastedIntoCommandLinesSurviveTheSplit) {
  const fs::path odd = temp.dir() / "a \"quoted\" ,home";
  const char* saved = std::getenv("FILETOOLS_HOME");
  const std::string previous = saved != nullptr ? saved : "";
  ::setenv("FILETOOLS_HOME", odd.c_str(), 1);
  temp.write_file("lib.so", "library bytes");
  const auto inf = temp.write_file("lib.inf", R"([Version]
Signature="$CHICAGO$"
[DefaultInstall]
CopyFiles=Files
AddReg=Reg
[DestinationDirs]
Files=11,Ext
[Files]
lib.so
[Reg]
HKLM,Software\Uninstall\Quoted,UninstallString,,"filetools-shell rundll ""%11%/Ext/lib.so"",Uninstall"
HKLM,Software\Uninstall\Bare,UninstallString,,"filetools-shell rundll %11%/Ext/lib.so,Uninstall"
HKCR,*\shell\open\command,,,"%11%/Ext/tool ""%1"""
HKCR,CLSID\X\InprocServer32,,,"%11%/Ext/lib.so"
)");
  std::string error;
  const bool installed = run_setup(inf, error);
  const std::string library = (system_directory() / "Ext/lib.so").string();
  const std::string tool = (system_directory() / "Ext/tool").string();
  const auto value = [](RegistryRoot root, const std::string& key, const char* name) {
    const auto opened = RegistryKey::open(root, key);
    return opened ? opened->get_string(name).value_or("") : std::string{};
  };
  const std::vector<std::string> uninstall{"filetools-shell", "rundll", library + ",Uninstall"};
  EXPECT_TRUE(installed) << error;
  EXPECT_EQ(split_command_line(value(RegistryRoot::LocalMachine, "Software\\Uninstall\\Quoted",
                                     "UninstallString")),
            uninstall);
  EXPECT_EQ(split_command_line(
                value(RegistryRoot::LocalMachine, "Software\\Uninstall\\Bare", "UninstallString")),
            uninstall);
  EXPECT_EQ(split_command_line(value(RegistryRoot::ClassesRoot, "*\\shell\\open\\command", "")),
            (std::vector<std::string>{tool, "%1"}));
  // A value that is no command line holds the path as it is.
  EXPECT_EQ(value(RegistryRoot::ClassesRoot, "CLSID\\X\\InprocServer32", ""), library);
  ::setenv("FILETOOLS_HOME", previous.c_str(), 1);
}

// Setup information from somewhere else: every file it copies comes from its own folder and
// lands below the system or Windows folder; anything else stops the setup before it
// writes a byte or an entry.
TEST_F(InfSetup, HostileSetupInformationInstallsNothing) {
  const std::string outside = (temp.dir() / "outside").string();
  const auto with_copy_line = [](const std::string& line) {
    std::string inf = sample_inf;
    inf.replace(inf.find("notes.txt ; trailing comment"), 28, line);
    return inf;
  };
  const auto with_destination = [](const std::string& where) {
    std::string inf = sample_inf;
    inf.replace(inf.find("11,Sub Folder"), 13, where);
    return inf;
  };
  std::string no_default = sample_inf;
  no_default.replace(no_default.find("[DefaultInstall]"), 16, "[Install]");
  std::string no_copy_section = sample_inf;
  no_copy_section.replace(no_copy_section.find("[Lib.Files]"), 11, "[Other.Files]");
  std::string no_reg_section = sample_inf;
  no_reg_section.replace(no_reg_section.find("[More.Reg]"), 10, "[Other.Reg]");
  const std::string huge_line = std::string(sample_inf) + "; " + std::string(10 << 20, 'x') + "\n";
  struct Case {
    const char* name;
    std::string inf;
  };
  const std::vector<Case> cases{
      {"a name above its folder", with_copy_line("../secret")},
      {"a name with a folder", with_copy_line("sub/notes.txt")},
      {"a whole path", with_copy_line(outside)},
      {"a whole path through a string", with_copy_line("%10%/notes.txt")},
      {"a destination above the base", with_destination("11,../../outside")},
      {"a whole destination", with_destination("11," + outside)},
      {"an unknown base", with_destination("12,Sub Folder")},
      {"no install section", no_default},
      {"a missing copy section", no_copy_section},
      {"a missing registry section", no_reg_section},
      {"a 10 MB line", huge_line},
  };
  temp.write_file("lib.so", "library bytes");
  temp.write_file("notes.txt", "notes");
  temp.write_file("secret", "secret");
  for (const auto& c : cases) {
    const auto inf = temp.write_file("lib.inf", c.inf);
    std::string error;
    EXPECT_FALSE(run_setup(inf, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_LT(error.size(), 1000U) << c.name;  // a message, not the file back
    EXPECT_FALSE(fs::exists(system_directory() / "Sub Folder")) << c.name;
    EXPECT_FALSE(fs::exists(system_directory() / "secret")) << c.name;
    EXPECT_FALSE(fs::exists(temp.dir() / "outside")) << c.name;
    EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine, "Software\\Test")) << c.name;
  }
  // A pipe where the file should be ends at once instead of waiting for a writer.
  const fs::path pipe = temp.dir() / "pipe.inf";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(run_setup(pipe, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace plat::shell
