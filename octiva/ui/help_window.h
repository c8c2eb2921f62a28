#pragma once
// Help Topics: the program's help, an HTML page shipped as a resource, in a browser window.

#include <QTextBrowser>

class CHelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  explicit CHelpWindow(QWidget* parent = nullptr);
  static constexpr const char* contents_url = "qrc:/octiva/help/contents.html";
};
