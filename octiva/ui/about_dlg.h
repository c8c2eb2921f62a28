#pragma once
// The About box (resource 100): the program icon, "Octiva Version 2.0" and OK.

#include <QDialog>

namespace octiva {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace octiva
