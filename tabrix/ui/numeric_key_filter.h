#pragma once
// The key filter of every numeric box: only the digits 0-9 and Backspace reach the edit.

#include <QObject>

namespace tabrix {

class NumericKeyFilter : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tabrix
