// twincal's command line: parsing, and the program's --help and refusals.
#include <filesystem>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "twincal/ui/command_line.h"

namespace twincal {
namespace {

TEST(CommandLine, Parsing) {
  struct row {
    std::vector<std::string> arguments;
    bool help;
    bool error;
    std::string file1;
    std::string file2;
  };
  const std::string here = std::filesystem::current_path().string();
  const std::vector<row> table = {
      {{}, false, false, "", ""},
      {{"--help"}, true, false, "", ""},
      {{"a", "--help"}, true, false, "", ""},
      {{"a.c", "b.c"}, false, false, here + "/a.c", here + "/b.c"},
      {{"/x/a.c", "b"}, false, false, "/x/a.c", here + "/b"},
      // After "--" a name that starts with '-' is a file; "-" alone is a file, never
      // standard input.
      {{"--", "-x.c", "--help"}, false, false, here + "/-x.c", here + "/--help"},
      {{"-", "b"}, false, false, here + "/-", here + "/b"},
      {{"-x", "a", "b"}, false, true, "", ""},
      {{"a"}, false, false, here + "/a", ""},
      {{"a", "b", "c"}, false, true, "", ""},
      // Names are bytes: one that is not valid UTF-8 stays exactly as given.
      {{"bad\xff.c", "/d/\xfe"}, false, false, here + "/bad\xff.c", "/d/\xfe"},
  };
  for (const row& r : table) {
    SCOPED_TRACE(testing::PrintToString(r.arguments));
    const command_line line = parse_command_line(r.arguments);
    EXPECT_EQ(line.help, r.help);
    EXPECT_EQ(!line.error.isEmpty(), r.error);
    EXPECT_EQ(line.file1, r.file1);
    EXPECT_EQ(line.file2, r.file2);
  }
}

TEST(CommandLine, ProgramPrintsUsageOrRefuses) {
  struct row {
    QStringList arguments;
    int status;
    QString out_starts;
    QString err_starts;
  };
  const std::vector<row> table = {
      {{"--help"}, 0, "Usage: twincal [FILE1 [FILE2]]", ""},
      {{"--version"}, 0, "twincal (file tools) " FILETOOLS_TEST_VERSION "\n", ""},
      {{"--bogus"}, 2, "", "twincal: unknown option --bogus"},
      {{"a", "b", "c"}, 2, "", "twincal: give at most two files"},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.arguments.join(' ').toStdString());
    QProcess program;
    program.start(QStringLiteral(TWINCAL_PROGRAM), r.arguments);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), r.status);
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(r.out_starts.isEmpty() ? out.isEmpty() : out.startsWith(r.out_starts))
        << out.toStdString();
    EXPECT_TRUE(r.err_starts.isEmpty() ? err.isEmpty() : err.startsWith(r.err_starts))
        << err.toStdString();
  }
}

TEST(CommandLine, WithoutADisplayTheProgramSaysSoInOneLine) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TWINCAL_PROGRAM), {QStringLiteral("a"), QStringLiteral("b")});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString err = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
  EXPECT_TRUE(err.startsWith(QStringLiteral("twincal: no display found"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("WAYLAND_DISPLAY"))) << err.toStdString();
}

}  // namespace
}  // namespace twincal
