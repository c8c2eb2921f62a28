#include "tabrix/ui/tabrix_application.h"

#include <exception>

#include "tabrix/ui/general_error_box.h"

namespace tabrix {

TabrixApplication::TabrixApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Tabrix"));
  setOrganizationName(QStringLiteral("Orvane"));
}

bool TabrixApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowGeneralError(activeWindow(), error);
    return true;
  }
}

}  // namespace tabrix
