// twincal's command line: parsing, and the program's --help and refusals.
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include "twincal/ui/command_line.h"

namespace twincal {
namespace {

TEST(CommandLine, Parsing) {
  struct row {
    QStringList arguments;
    bool help;
    bool error;
    QString file1;
    QString file2;
  };
  const QString here = QDir::currentPath();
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
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.arguments.join(' ').toStdString());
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

}  // namespace
}  // namespace twincal
