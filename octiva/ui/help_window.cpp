#include "octiva/ui/help_window.h"

// The help page lives in a static library, whose resources register only when asked; the
// registration function lives outside any namespace.
static void init_help_resource() {
  Q_INIT_RESOURCE(octiva_help);
}

namespace octiva {

static const QUrl& help_contents() {
  init_help_resource();
  static const QUrl url(QString::fromLatin1(CHelpWindow::contents_url));
  return url;
}

CHelpWindow::CHelpWindow(QWidget* parent)
    : plat::HelpWindow(QStringLiteral("Octiva Help"), help_contents(), parent) {
  setObjectName(QStringLiteral("help"));
}

}  // namespace octiva
