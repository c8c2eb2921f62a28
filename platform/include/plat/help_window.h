#pragma once
// The platform's help viewer: a window of its own that browses a tool's help pages, which
// the tool ships as a Qt resource (the tool registers its resource before opening it).

#include <QTextBrowser>
#include <QUrl>

namespace plat {

class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  HelpWindow(const QString& title, const QUrl& contents, QWidget* parent = nullptr);
};

}  // namespace plat
