#pragma once
// "Help Topics...": the help pages of the program in a browser window of their own.

#include <QTextBrowser>

namespace tabrix {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace tabrix
