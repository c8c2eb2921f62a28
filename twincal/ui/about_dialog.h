#pragma once
// "ABOUT_DIALOG": the program's name and version and what it does.

#include <QDialog>

namespace twincal {

// String resource 105: the main window's title and the About box's first line.
QString program_title();

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace twincal
