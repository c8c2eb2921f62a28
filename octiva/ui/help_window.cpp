#include "help_window.h"

#include <QUrl>

// The help page lives in a static library, whose resources register only when asked.
static void register_help_resource() {
  Q_INIT_RESOURCE(octiva_help);
}

CHelpWindow::CHelpWindow(QWidget* parent) : QTextBrowser(parent) {
  register_help_resource();
  setObjectName(QStringLiteral("help"));
  setWindowTitle(QStringLiteral("Octiva Help"));
  setWindowFlag(Qt::Window);
  setOpenExternalLinks(false);
  setSource(QUrl(QString::fromLatin1(contents_url)));
  resize(640, 560);
}
