#include "tabrix/ui/help_window.h"

// The help pages are a resource of this static library: nothing would pull them into the
// program without the explicit initialisation.
static QUrl HelpContents() {
  Q_INIT_RESOURCE(tabrix_help);
  return QUrl(QStringLiteral("qrc:/tabrix/help/index.html"));
}

namespace tabrix {

HelpWindow::HelpWindow(QWidget* parent)
    : plat::HelpWindow(QStringLiteral("Tabrix Help"), HelpContents(), parent) {
  setObjectName(QStringLiteral("HelpWindow"));
}

}  // namespace tabrix
