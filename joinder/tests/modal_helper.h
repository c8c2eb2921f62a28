#pragma once
// Acts on the next modal dialog once its own event loop runs: the test's stand-in for a
// user who waits for the window and then clicks.

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace joinder::testing {

inline void when_modal_dialog_opens(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)]() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    timer->stop();
    timer->deleteLater();
    act(dialog);
  });
  timer->start();
}

}  // namespace joinder::testing
