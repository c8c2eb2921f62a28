#pragma once
// The wait cursor for the life of a long command (a save, a search).

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace octiva {

class WaitCursor {
 public:
  WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace octiva
