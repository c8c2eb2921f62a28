#pragma once
// Diff off the window's thread. The engine runs on a thread of its own (one comparison at
// a time) while the window keeps painting; the wait cursor shows, and after about half a
// second a note with Cancel (Escape too) that sets the engine's cancel flag. The result is
// installed on the window's thread when the run ends; a cancelled or failed run changes
// nothing.

#include <atomic>
#include <memory>

#include <QDialog>
#include <QObject>
#include <QTimer>

#include "twincal/core/comparison.h"

class QLabel;
class QPushButton;
class QThread;

namespace twincal {

// The note shown while a comparison runs.
class ComparisonNote : public QDialog {
  Q_OBJECT
 public:
  explicit ComparisonNote(QWidget* parent);
  void show_comparing();
  void show_cancelling();

 Q_SIGNALS:
  void cancel_requested();

 public Q_SLOTS:
  void reject() override;

 private:
  QLabel* text_;
  QPushButton* cancel_;
};

class ComparisonRunner : public QObject {
  Q_OBJECT
 public:
  explicit ComparisonRunner(QWidget* window);
  ~ComparisonRunner() override;

  bool running() const { return thread_ != nullptr; }
  // Starts a run, unless one is running.
  void start(comparison_request request);
  // Asks the running comparison to stop; it ends soon after and changes nothing.
  void cancel();
  // Cancels and waits, with the window's events still handled (an engine message may be
  // waiting for its box), until the run has ended. Its result is dropped.
  void cancel_and_wait();
  // How long the run goes before the note shows.
  void set_note_delay(int milliseconds) { note_timer_.setInterval(milliseconds); }
  ComparisonNote* note() const { return note_; }
  // The status of the last run that ended.
  comparison_status last_status() const { return last_status_; }

 Q_SIGNALS:
  void started();
  // After the result (if any) has been installed.
  void finished();

 private:
  void on_thread_finished();

  QWidget* window_;
  std::unique_ptr<QThread> thread_;
  std::atomic<bool> cancel_{false};
  comparison_outcome outcome_;
  bool drop_result_ = false;
  comparison_status last_status_ = comparison_status::not_run;
  QTimer note_timer_;
  ComparisonNote* note_;
};

}  // namespace twincal
