#include "plat/help_window.h"

namespace plat {

HelpWindow::HelpWindow(const QString& title, const QUrl& contents, QWidget* parent)
    : QTextBrowser(parent) {
  setWindowFlag(Qt::Window);
  setWindowTitle(title);
  // Help pages link only to each other; nothing in them may start another program.
  setOpenExternalLinks(false);
  setSource(contents);
  resize(640, 560);
}

}  // namespace plat
