// octiva: the multi-document hex editor.
#include <QApplication>

#include "octiva/ui/octiva_app.h"
#include "octiva/ui/octiva_title.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(octiva::octiva_title());
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  octiva::COctivaApp octiva(octiva::AppServices::interactive());
  if (!octiva.InitInstance(arguments, QApplication::applicationFilePath())) return 0;
  const int status = QApplication::exec();
  octiva.ExitInstance();
  return status;
}
