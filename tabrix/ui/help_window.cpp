#include "help_window.h"

#include <QUrl>

// The help pages are a resource of this static library: nothing would pull them into the
// program without the explicit initialisation.
static void InitHelpResource() { Q_INIT_RESOURCE(tabrix_help); }

namespace tabrix {

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowFlags(Qt::Window);
  setWindowTitle(QStringLiteral("Tabrix Help"));
  resize(560, 520);
  InitHelpResource();
  setOpenExternalLinks(false);
  setSource(QUrl(QStringLiteral("qrc:/tabrix/help/index.html")));
}

}  // namespace tabrix
