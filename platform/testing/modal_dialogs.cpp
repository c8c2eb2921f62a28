#include "modal_dialogs.h"

#include <memory>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace plat::testing {

void when_next_modal(std::function<void(QWidget*)> act, int give_up_ms) {
  const QPointer<QWidget> open_now = QApplication::activeModalWidget();
  // Owned by the application, so a timer still waiting when the test program ends goes with
  // it.
  auto* timer = new QTimer(QCoreApplication::instance());
  timer->setInterval(5);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  QObject::connect(timer, &QTimer::timeout,
                   [timer, open_now, since, give_up_ms, act = std::move(act)]() {
                     QWidget* modal = QApplication::activeModalWidget();
                     if (modal == nullptr || modal == open_now.data()) {
                       if (since->elapsed() > give_up_ms) {
                         timer->stop();
                         timer->deleteLater();
                       }
                       return;
                     }
                     timer->stop();
                     timer->deleteLater();
                     act(modal);
                   });
  timer->start();
}

void reject_open_modal_dialogs() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (dialog == nullptr) break;
    dialog->reject();
  }
}

}  // namespace plat::testing
