// tabrix [--lrecl N] [FILE]: the record viewer. A FILE is opened at start as File, Open
// File would open it; --lrecl sets the record length first, as the record-length dialog
// would (so it is stored).
#include <cstdio>
#include <utility>

#include "tabrix/ui/command_line.h"
#include "tabrix/ui/tabrix_application.h"
#include "tabrix/ui/tfrm_main.h"

int main(int argc, char** argv) {
  // The arguments are checked before the display is opened, so that a wrong one is
  // reported even where no display can be.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const tabrix::CommandLine line = tabrix::ParseCommandLine(arguments);
  if (!line.error.isEmpty()) {
    std::fprintf(stderr, "tabrix: %s\n", line.error.toLocal8Bit().constData());
    return 2;
  }
  tabrix::TabrixApplication app(argc, argv);

  tabrix::TfrmMainServices services = tabrix::TfrmMainServices::Interactive();
  services.autoOpen = line.file.isEmpty();
  tabrix::TfrmMain frmMain(std::move(services));
  frmMain.CreateDialogs();
  if (line.lrecl) frmMain.ApplyRecordLength(*line.lrecl);
  if (!line.file.isEmpty()) frmMain.OpenNamedFile(line.file);
  frmMain.show();
  return app.exec();
}
