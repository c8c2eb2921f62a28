#pragma once
// The splash window: shown for 3 seconds at start, and as the About box later, when it
// stays until OK is pressed.

#include <QDialog>

class QPushButton;
class QTimer;

namespace tabrix {

class TfrmSplash : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSplash(QWidget* parent = nullptr);

  QPushButton* cmdOK = nullptr;
  QTimer* Timer1 = nullptr;

 public Q_SLOTS:
  void Timer1Timer();
};

}  // namespace tabrix
