#include "plat/shell/desktop_integration.h"

#include <sys/stat.h>

#include <QProcess>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "plat/shell/command_line.h"
#include "temp_home.h"

namespace plat::shell {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

// Every file under `root` with its contents.
std::map<fs::path, std::string> snapshot(const fs::path& root) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[entry.path()] = read_file(entry.path());
  return files;
}

class DesktopIntegration : public TempHomeTest {
 protected:
  void SetUp() override {
    // A host in a folder with blanks and a quote, so every file's quoting is exercised.
    bin = temp.dir() / "my bin's";
    fs::create_directories(bin);
    for (const char* program : {"filetools-shell", "octiva", "tabrix", "twincal"})
      temp.write_file(std::string("my bin's/") + program, "#!/bin/sh\n");
    places = {bin / "filetools-shell", bin, temp.dir() / "data", temp.dir() / "config"};
  }
  fs::path bin;
  IntegrationPlaces places;
};

TEST_F(DesktopIntegration, WritesEntriesThatValidateAndActionsThatNameTheHost) {
  const auto report = integrate_desktop(places);
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  const std::set<fs::path> expected{
      places.data_home / "applications/filetools-octiva.desktop",
      places.data_home / "applications/filetools-tabrix.desktop",
      places.data_home / "applications/filetools-twincal.desktop",
      places.data_home / "kio/servicemenus/filetools-shell-menu.desktop",
      places.data_home / "nautilus/scripts/Open the context menu",
      places.data_home / "nemo/actions/filetools-shell-menu.nemo_action",
      places.config_home / "autostart/filetools-shell-boot.desktop",
      places.config_home / "Thunar/uca.xml",
  };
  EXPECT_EQ(std::set<fs::path>(report.written.begin(), report.written.end()), expected);
  for (const auto& path : expected) {
    if (path.extension() != ".desktop") continue;
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"),
                   {QString::fromStdString(path.string())});
    ASSERT_TRUE(validate.waitForFinished(30000));
    QStringList errors;
    for (const QString& line : QString::fromLocal8Bit(validate.readAll()).split(u'\n')) {
      // Dolphin's service menus are KDE service files: the validator knows only
      // applications, so it objects to their type, their "all/all" and their actions.
      const bool service_menu_only = line.contains(QStringLiteral("\"Service\"")) ||
                                     line.contains(QStringLiteral("\"all/all"));
      if (line.contains(QStringLiteral("error:")) &&
          !(path.parent_path().filename() == "servicemenus" && service_menu_only))
        errors << line;
    }
    EXPECT_TRUE(errors.isEmpty()) << path << errors.join(u'\n').toStdString();
  }
  for (const char* executable : {"kio/servicemenus/filetools-shell-menu.desktop",
                                 "nautilus/scripts/Open the context menu"}) {
    struct stat info {};
    ASSERT_EQ(stat((places.data_home / executable).c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IXUSR, 0U) << executable;
  }
  const std::string host = places.host.string();
  const std::string dolphin =
      read_file(places.data_home / "kio/servicemenus/filetools-shell-menu.desktop");
  EXPECT_NE(dolphin.find("Exec=\"" + host + "\" menu -- %F\n"), std::string::npos) << dolphin;
  const std::string nautilus =
      read_file(places.data_home / "nautilus/scripts/Open the context menu");
  EXPECT_NE(nautilus.find("exec " + shell_word(host) + " menu -- \"$@\""), std::string::npos);
  const std::string thunar = read_file(places.config_home / "Thunar/uca.xml");
  for (const char* part : {"<range>1-1000000</range>", "<patterns>*</patterns>", "<directories/>",
                           "<unique-id>filetools-shell-menu</unique-id>"})
    EXPECT_NE(thunar.find(part), std::string::npos) << part;
  // The command Thunar splits like a shell gives back the host as one word.
  const std::string quoted = shell_word(host);
  EXPECT_EQ(quoted, "'" + temp.dir().string() + "/my bin'\\''s/filetools-shell'");
}

// Every file manager's command ends its options before the names, and a "%" of the host's
// folder reaches the command as "%%", which the file manager turns back into "%" when it
// puts in the names for %F.
TEST_F(DesktopIntegration, EveryActionEndsTheOptionsAndKeepsAPercentOfTheHostsFolder) {
  const fs::path odd = temp.dir() / "100% sure";
  fs::create_directories(odd);
  places.host = odd / "filetools-shell";
  ASSERT_TRUE(integrate_desktop(places).problems.empty());
  const std::string doubled = temp.dir().string() + "/100%% sure/filetools-shell";
  struct Case {
    fs::path file;
    std::string command;
  };
  const std::vector<Case> cases{
      {places.data_home / "kio/servicemenus/filetools-shell-menu.desktop",
       "Exec=\"" + doubled + "\" menu -- %F\n"},
      {places.data_home / "nemo/actions/filetools-shell-menu.nemo_action",
       "Exec='" + doubled + "' menu -- %F\n"},
      {places.config_home / "Thunar/uca.xml", "<command>'" + doubled + "' menu -- %F</command>"},
      {places.data_home / "nautilus/scripts/Open the context menu",
       "exec '" + temp.dir().string() + "/100% sure/filetools-shell' menu -- \"$@\"\n"},
  };
  for (const auto& c : cases) {
    const std::string text = read_file(c.file);
    EXPECT_NE(text.find(c.command), std::string::npos) << c.file << ":\n" << text;
  }
}

// The application entries are the installed ones, with the programs named by their whole
// paths, so that they keep working wherever the suite lies.
TEST_F(DesktopIntegration, ApplicationEntriesAreTheInstalledOnesNamingTheProgramsByPath) {
  ASSERT_TRUE(integrate_desktop(places).problems.empty());
  for (const std::string tool : {"octiva", "tabrix", "twincal"}) {
    const std::string installed = read_file(fs::path(FILETOOLS_DATA_DIR) / "applications" /
                                            ("filetools-" + tool + ".desktop"));
    const std::string written =
        read_file(places.data_home / "applications" / ("filetools-" + tool + ".desktop"));
    ASSERT_FALSE(installed.empty()) << tool;
    std::istringstream want(installed);
    std::istringstream got(written);
    std::string a;
    std::string b;
    while (std::getline(want, a)) {
      ASSERT_TRUE(std::getline(got, b)) << tool;
      if (a.rfind("Exec=", 0) == 0) {
        const std::string program = desktop_exec_argument((bin / tool).string());
        EXPECT_EQ(b, "Exec=" + program + a.substr(a.find(' '))) << tool;
      } else if (a.rfind("TryExec=", 0) == 0) {
        EXPECT_EQ(b, "TryExec=" + (bin / tool).string()) << tool;
      } else {
        EXPECT_EQ(b, a) << tool;
      }
    }
    EXPECT_FALSE(std::getline(got, b)) << tool;
  }
}

TEST_F(DesktopIntegration, TheSecondRunWritesNothingAndRemovalLeavesOnlyTheUsersOwn) {
  const fs::path uca = places.config_home / "Thunar/uca.xml";
  fs::create_directories(uca.parent_path());
  const std::string users =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>\n\t<name>Mine</name>\n"
      "\t<unique-id>1234-mine</unique-id>\n\t<command>echo %f</command>\n\t<patterns>*</patterns>\n"
      "\t<text-files/>\n</action>\n</actions>\n";
  temp.write_file("config/Thunar/uca.xml", users);
  temp.write_file("data/applications/someone-else.desktop",
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
  const auto before = snapshot(temp.dir());

  ASSERT_TRUE(integrate_desktop(places).problems.empty());
  const auto once = snapshot(temp.dir());
  const auto again = integrate_desktop(places);
  EXPECT_TRUE(again.written.empty());
  EXPECT_EQ(snapshot(temp.dir()), once);
  const std::string merged = read_file(uca);
  EXPECT_NE(merged.find("<unique-id>1234-mine</unique-id>"), std::string::npos);
  EXPECT_NE(merged.find("<command>echo %f</command>"), std::string::npos);
  EXPECT_LT(merged.find("1234-mine"), merged.find("filetools-shell-menu"));

  const auto removal = remove_desktop_integration(places);
  EXPECT_TRUE(removal.problems.empty());
  auto after = snapshot(temp.dir());
  const std::string kept_actions = after[uca];
  after.erase(uca);
  auto expected = before;
  expected.erase(uca);
  expected.erase(places.data_home / "applications/mimeinfo.cache");
  after.erase(places.data_home / "applications/mimeinfo.cache");  // remade for the other entry
  EXPECT_EQ(after, expected);
  EXPECT_NE(kept_actions.find("1234-mine"), std::string::npos);
  EXPECT_EQ(kept_actions.find("filetools-shell-menu"), std::string::npos);
  EXPECT_TRUE(remove_desktop_integration(places).removed.empty());
}

// Every folder under `root`.
std::set<fs::path> folders(const fs::path& root) {
  std::set<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_directory()) found.insert(entry.path());
  return found;
}

TEST_F(DesktopIntegration, OnAFreshDesktopTheSecondRunWritesNothingAndRemovalLeavesNoFile) {
  ASSERT_TRUE(integrate_desktop(places).problems.empty());
  const auto again = integrate_desktop(places);
  EXPECT_TRUE(again.written.empty()) << again.written.front();
  ASSERT_TRUE(remove_desktop_integration(places).problems.empty());
  const auto left = snapshot(temp.dir());
  for (const auto& [path, contents] : left)
    EXPECT_EQ(path.parent_path(), bin) << path;  // only the fake programs
  // The folders it made went with the files, up to the data and config homes themselves.
  EXPECT_EQ(folders(temp.dir()), std::set<fs::path>{bin});
}

TEST_F(DesktopIntegration, RemovalKeepsFoldersThatWereThereOrHoldTheUsersFiles) {
  // Empty before integration: not ours, so they stay empty afterwards.
  fs::create_directories(places.data_home / "nemo/actions");
  fs::create_directories(places.config_home / "autostart");
  ASSERT_TRUE(integrate_desktop(places).problems.empty());
  // A folder integration made that the user has put a file into since.
  temp.write_file("data/nautilus/scripts/My script", "#!/bin/sh\n");
  ASSERT_TRUE(remove_desktop_integration(places).problems.empty());
  EXPECT_EQ(folders(temp.dir()),
            (std::set<fs::path>{bin, places.data_home, places.data_home / "nemo",
                                places.data_home / "nemo/actions", places.config_home,
                                places.config_home / "autostart", places.data_home / "nautilus",
                                places.data_home / "nautilus/scripts"}));
  EXPECT_EQ(read_file(places.data_home / "nautilus/scripts/My script"), "#!/bin/sh\n");
  // A second removal finds nothing of ours.
  const auto again = remove_desktop_integration(places);
  EXPECT_TRUE(again.removed.empty());
  EXPECT_TRUE(again.problems.empty());
}

TEST_F(DesktopIntegration, AThunarFileThatDoesNotParseIsLeftAlone) {
  temp.write_file("config/Thunar/uca.xml", "<actions><action>");
  const auto report = integrate_desktop(places);
  ASSERT_EQ(report.problems.size(), 1U);
  EXPECT_EQ(read_file(places.config_home / "Thunar/uca.xml"), "<actions><action>");
}

TEST(DesktopExecArgument, QuotesOnlyWhereTheFormatNeedsIt) {
  struct Case {
    const char* argument;
    const char* expected;
  };
  for (const Case c :
       {Case{"/usr/bin/filetools-shell", "/usr/bin/filetools-shell"}, Case{"/a b/x", "\"/a b/x\""},
        Case{"/a\"b$c`d\\e", "\"/a\\\"b\\$c\\`d\\\\e\""}, Case{"/100%/x", "/100%%/x"},
        Case{"", "\"\""}})
    EXPECT_EQ(desktop_exec_argument(c.argument), c.expected) << c.argument;
}

}  // namespace
}  // namespace plat::shell
