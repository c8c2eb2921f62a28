// The program's arguments, and the splash window's two showings.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "tabrix/ui/command_line.h"
#include "tabrix/ui/tfrm_splash.h"

namespace tabrix {
namespace {

TEST(CommandLine, OptionsAndFile) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    std::optional<int> lrecl;
    std::string file;
    bool error;
  };
  const Case cases[] = {
      {{}, false, std::nullopt, "", false},
      {{"data.ebc"}, false, std::nullopt, "data.ebc", false},
      {{"--lrecl", "80", "data.ebc"}, false, 80, "data.ebc", false},
      {{"--lrecl", "80"}, false, 80, "", false},
      {{"--help"}, true, std::nullopt, "", false},
      {{"-h", "data.ebc"}, true, std::nullopt, "", false},
      {{"--", "--help"}, false, std::nullopt, "--help", false},
      {{"--lrecl", "80", "--", "-x"}, false, 80, "-x", false},
      {{"-"}, false, std::nullopt, "-", false},
      {{"lat\xe9n.dat"}, false, std::nullopt, "lat\xe9n.dat", false},  // not UTF-8
      {{"--lrecl", "0", "x"}, false, std::nullopt, "", true},
      {{"--lrecl", "32769", "x"}, false, std::nullopt, "", true},
      {{"--lrecl", "80x"}, false, std::nullopt, "", true},
      {{"--lrecl"}, false, std::nullopt, "", true},
      {{"--bogus", "x"}, false, std::nullopt, "", true},
      {{"a", "b"}, false, std::nullopt, "", true},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.error.empty(), !c.error) << line.error;
    EXPECT_EQ(line.help, c.help);
    if (c.error) continue;
    EXPECT_EQ(line.lrecl, c.lrecl);
    EXPECT_EQ(line.file, c.file);
  }
}

TEST(Program, HelpPrintsTheUsageLineAndEnds) {
  std::string out;
  FILE* pipe = popen((std::string(TABRIX_PROGRAM) + " --help").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(out, std::string(kUsage) + "\n");
}

TEST(Program, WithoutADisplayOneLineSaysSoAndItExits1) {
  // No display and no platform that needs none; standard error into the pipe.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                              std::string(TABRIX_PROGRAM) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(out,
            "tabrix: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs a "
            "graphical session\n");
}

TEST(Splash, ClosesByItselfAtStartThenWaitsForOk) {
  TfrmSplash splash;
  EXPECT_EQ(splash.size(), QSize(306, 200));
  EXPECT_FALSE(splash.cmdOK->isVisibleTo(&splash));
  splash.Timer1->setInterval(10);
  splash.Timer1->start();
  EXPECT_EQ(splash.exec(), QDialog::Accepted);  // ended by the timer
  EXPECT_TRUE(splash.cmdOK->isVisibleTo(&splash));
  EXPECT_FALSE(splash.Timer1->isActive());
  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    splash.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_splash.png"));
  }
  // The About showing stays until OK; the timer no longer ends it.
  bool visibleWhenClicked = false;
  QTimer::singleShot(0, &splash, [&] {
    visibleWhenClicked = splash.isVisible();
    splash.cmdOK->click();
  });
  EXPECT_EQ(splash.exec(), QDialog::Accepted);
  EXPECT_TRUE(visibleWhenClicked);
  EXPECT_FALSE(splash.Timer1->isActive());
}

}  // namespace
}  // namespace tabrix
