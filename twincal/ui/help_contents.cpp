#include "twincal/ui/help_contents.h"

// The page is a resource of this static library: nothing would pull it into the program
// without the explicit initialisation.
static QUrl help_index() {
  Q_INIT_RESOURCE(twincal_help);
  return QUrl(QStringLiteral("qrc:/twincal/index.html"));
}

namespace twincal {

HelpWindow::HelpWindow(QWidget* parent)
    : plat::HelpWindow(QStringLiteral("Twincal Help"), help_index(), parent) {
  setObjectName(QStringLiteral("HelpWindow"));
}

}  // namespace twincal
