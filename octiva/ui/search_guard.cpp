#include "octiva/ui/search_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>

namespace octiva {

SearchGuard::SearchGuard(QStatusBar* status) : status_(status) {
  started_.start();
  since_events_.start();
  QCoreApplication::instance()->installEventFilter(this);
}

SearchGuard::~SearchGuard() {
  QCoreApplication::instance()->removeEventFilter(this);
  if (progress_shown_ && status_) status_->clearMessage();
}

bool SearchGuard::Continue(std::int64_t searched, std::int64_t total) {
  // The first call always looks at the queue, so an Escape already pressed counts at once.
  if (first_ || since_events_.elapsed() >= events_every_ms) {
    first_ = false;
    if (status_ && started_.elapsed() >= progress_after_ms && total > 0) {
      const auto percent = static_cast<int>(searched * 100 / total);
      status_->showMessage(QStringLiteral("Searching... %1%  (Esc stops)").arg(percent));
      progress_shown_ = true;
    }
    QCoreApplication::processEvents();
    since_events_.restart();
  }
  return !escape_;
}

bool SearchGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Accepted, so that no shortcut fires; the key press that follows is swallowed.
      event->accept();
      return true;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escape_ = true;
      return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace octiva
