#include "plat/shell/inf_setup.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "plat/paths.h"
#include "plat/registry.h"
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

}  // namespace
}  // namespace plat::shell
