#include "help_window.h"

// The help page lives in a static library, whose resources register only when asked.
static const QUrl& help_contents() {
  Q_INIT_RESOURCE(octiva_help);
  static const QUrl url(QString::fromLatin1(CHelpWindow::contents_url));
  return url;
}

CHelpWindow::CHelpWindow(QWidget* parent)
    : plat::HelpWindow(QStringLiteral("Octiva Help"), help_contents(), parent) {
  setObjectName(QStringLiteral("help"));
}
