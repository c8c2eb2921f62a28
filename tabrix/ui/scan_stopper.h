#pragma once
// The Cancel of a running scan. The scans run on the window's thread; while one runs, the
// stop function it is given lets the window process its events (at its first call, then
// every 20 milliseconds) so that a click on Cancel or the Escape key reaches the dialog,
// and answers whether the user asked to stop. The dialog that shows the progress is modal,
// so no other command can start meanwhile.

#include <QElapsedTimer>

#include "tabrix/core/record_scan.h"

namespace tabrix {

class ScanStopper {
 public:
  // A new scan begins: no stop asked for yet.
  StopFn Start();
  void Finish() { running_ = false; }
  bool Running() const { return running_; }
  // Cancel or Escape while the scan runs.
  void Request() { requested_ = true; }

 private:
  bool running_ = false;
  bool requested_ = false;
  QElapsedTimer sinceEvents_;
};

}  // namespace tabrix
