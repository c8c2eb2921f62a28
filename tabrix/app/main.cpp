// tabrix [--lrecl N] [--] [FILE]: the record viewer. A FILE is opened at start as File,
// Open File would open it; --lrecl sets the record length first, as the record-length
// dialog would (so it is stored).
#include <cstdio>
#include <string>
#include <vector>

#include "plat/display_check.h"
#include "plat/store_notices.h"
#include "plat/version.h"
#include "tabrix/ui/command_line.h"
#include "tabrix/ui/tabrix_application.h"
#include "tabrix/ui/tfrm_main.h"

int main(int argc, char** argv) {
  // The arguments are checked before the display is opened, so that a wrong one is
  // reported, and --help answered, even where no display can be.
  const tabrix::CommandLine line =
      tabrix::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::printf("%s\n", tabrix::kUsage);
    return 0;
  }
  if (line.version) {
    plat::print_version_line("tabrix");
    return 0;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "tabrix: %s\n", line.error.c_str());
    return 2;
  }
  // Without a display one line says so and the program exits 1.
  plat::exit_unless_display("tabrix");
  tabrix::TabrixApplication app(argc, argv);

  // A setting that cannot be written, or a settings file moved aside, is shown in a box.
  plat::report_store_problems_in_message_boxes();
  tabrix::TfrmMainOptions options;
  options.autoOpen = line.file.empty();
  tabrix::TfrmMain frmMain(options);
  frmMain.CreateDialogs();
  if (line.lrecl) frmMain.ApplyRecordLength(*line.lrecl);
  if (!line.file.empty()) frmMain.OpenFileName(line.file);
  frmMain.show();
  return app.exec();
}
