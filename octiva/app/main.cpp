// octiva: the multi-document hex editor.
#include <cstdio>
#include <cstring>

#include <strings.h>

#include <QApplication>

#include "octiva/ui/octiva_app.h"
#include "octiva/ui/octiva_title.h"
#include "plat/display_check.h"
#include "plat/file_name_qt.h"
#include "plat/store_notices.h"
#include "plat/version.h"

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
    "  --version   print the version and exit\n"
    "  --          end of options: the next argument is a file name, whatever it\n"
    "              looks like\n"
    "  /p FILE     print FILE on the default printer and end; without a printer the\n"
    "              pages go to FILE.pdf. The status is 1 when FILE cannot be opened\n"
    "              or printed\n"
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
    if (std::strcmp(argv[i], "--version") == 0) {
      plat::print_version_line("octiva");
      return 0;
    }
  }
  if (argc == 2 && strcasecmp(argv[1], "/p") == 0) {
    std::fputs("octiva: /p needs the file to print\n", stderr);
    std::fputs(usage, stderr);
    return 2;
  }
  plat::exit_unless_display("octiva");
  QApplication application(argc, argv);
  QApplication::setApplicationName(octiva::octiva_title());
  plat::report_store_problems_in_message_boxes();
  // The arguments as the bytes given (QApplication has taken out the options it knows):
  // Qt's own list would turn a name that is not UTF-8 into other bytes.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << plat::file_name_from_bytes(QByteArray(argv[i]));
  bool options_ended = false;
  if (!arguments.isEmpty() && arguments.first() == QStringLiteral("--")) {
    arguments.removeFirst();
    options_ended = true;
  }
  octiva::COctivaApp octiva;
  if (!octiva.InitInstance(arguments, QApplication::applicationFilePath(), options_ended))
    return octiva.ExitStatus();
  const int status = QApplication::exec();
  octiva.ExitInstance();
  return status;
}
