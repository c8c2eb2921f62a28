#pragma once
// What the program does while a search runs on the window's thread: the wait cursor,
// windows that go on painting but take no input except Escape (which stops the search),
// and after half a second the share searched in the status bar's message pane. Input
// other than Escape is swallowed, so nothing can close, paste into or free the document
// under the search.

#include <cstdint>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include "octiva/ui/wait_cursor.h"

class QStatusBar;

namespace octiva {

class SearchGuard : public QObject {
  Q_OBJECT

 public:
  explicit SearchGuard(QStatusBar* status);
  ~SearchGuard() override;

  // The search's progress call: lets pending events run (painting, and Escape noted) and
  // shows the share searched; false once Escape was pressed.
  bool Continue(std::int64_t searched, std::int64_t total);
  bool Stopped() const { return escape_; }

  // How long a search runs before its progress shows, and how often events run meanwhile.
  static constexpr int progress_after_ms = 500;
  static constexpr int events_every_ms = 20;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WaitCursor wait_;
  QPointer<QStatusBar> status_;
  QElapsedTimer started_;
  QElapsedTimer since_events_;
  bool first_ = true;
  bool escape_ = false;
  bool progress_shown_ = false;
};

}  // namespace octiva
