// twincal [FILE1 [FILE2]]: the two-pane compare and merge tool.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>

#include "plat/display_check.h"
#include "plat/store_notices.h"
#include "plat/version.h"
#include "twincal/ui/command_line.h"
#include "twincal/ui/twincal_window.h"

int main(int argc, char** argv) {
  // The command line is read before the display is opened, so that --help and a wrong
  // argument work where no display can be.
  std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  const twincal::command_line line = twincal::parse_command_line(arguments);
  if (line.help) {
    std::fputs(twincal::usage_text().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (line.version) {
    plat::print_version_line("twincal");
    return 0;
  }
  if (!line.error.isEmpty()) {
    std::fprintf(stderr, "twincal: %s\n", line.error.toLocal8Bit().constData());
    return 2;
  }
  plat::exit_unless_display("twincal");
  QApplication app(argc, argv);
  // A settings file that cannot be written is shown, not lost in silence.
  plat::report_store_problems_in_message_boxes();
  twincal::TwincalWindow window;
  window.show();
  if (!line.file1.empty()) window.open_from_command_line(line.file1, line.file2);
  return QApplication::exec();
}
