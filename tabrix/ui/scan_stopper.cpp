#include "tabrix/ui/scan_stopper.h"

#include <QCoreApplication>

namespace tabrix {
namespace {

constexpr qint64 kEventsEveryMs = 20;

}  // namespace

StopFn ScanStopper::Start() {
  running_ = true;
  requested_ = false;
  sinceEvents_.invalidate();
  return [this] {
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      sinceEvents_.start();
    }
    return requested_;
  };
}

}  // namespace tabrix
