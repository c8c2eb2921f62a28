// octiva: the multi-document hex editor.
#include <cstdio>
#include <cstring>

#include <QApplication>

#include "octiva/ui/octiva_app.h"
#include "octiva/ui/octiva_title.h"
#include "plat/store_notices.h"

namespace {

constexpr const char usage[] =
    "Usage: octiva [--] [FILE]\n"
    "       octiva /p FILE\n"
    "       octiva /uninstall\n"
    "\n"
    "A hex editor for files of any kind. FILE opens as a document; further arguments\n"
    "are ignored.\n"
    "\n"
    "  --help      print this help and exit\n"
    "  --          end of options: the next argument is a file name, whatever it\n"
    "              looks like\n"
    "  /p FILE     print FILE on the default printer and end; without a printer the\n"
    "              pages go to FILE.pdf\n"
    "  /uninstall  remove the file manager entry and the uninstall entry (asks first)\n";

}  // namespace

int main(int argc, char** argv) {
  // Before any window: a terminal user asking for help gets it, even without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(usage, stdout);
      return 0;
    }
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(octiva::octiva_title());
  plat::report_store_problems_in_message_boxes();
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  bool options_ended = false;
  if (!arguments.isEmpty() && arguments.first() == QStringLiteral("--")) {
    arguments.removeFirst();
    options_ended = true;
  }
  octiva::COctivaApp octiva;
  if (!octiva.InitInstance(arguments, QApplication::applicationFilePath(), options_ended)) return 0;
  const int status = QApplication::exec();
  octiva.ExitInstance();
  return status;
}
