#include "tabrix/ui/numeric_key_filter.h"

#include <QKeyEvent>

namespace tabrix {

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace) return false;
    // Characters other than digits are dropped; keys without a character (arrows, Tab,
    // Enter, Escape) keep their usual meaning in the dialog.
    if (!text.isEmpty() && text.front().isPrint()) {
      return !(text.size() == 1 && text.front() >= QLatin1Char('0') &&
               text.front() <= QLatin1Char('9'));
    }
    if (key->matches(QKeySequence::Paste) || key->key() == Qt::Key_Delete) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tabrix
