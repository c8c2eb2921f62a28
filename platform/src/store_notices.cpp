#include "plat/store_notices.h"

#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

#include "plat/registry.h"
#include "plat/user_seam.h"

namespace plat {
namespace {

QString caption() {
  const QString name = QGuiApplication::applicationDisplayName();
  return name.isEmpty() ? QStringLiteral("Settings") : name;
}

void show_notice(const QString& text) {
  user().message_box(
      MessageBoxRequest{nullptr, text, caption(), MessageButtons::Ok, MessageIcon::Warning});
}

// The problems shown so far in this run, by root and kind.
class ShownProblems {
 public:
  bool first(const RegistryNotice& notice) {
    std::lock_guard<std::mutex> guard(mutex_);
    return shown_.insert({notice.root, notice.problem}).second;
  }

 private:
  std::mutex mutex_;
  std::set<std::pair<RegistryRoot, RegistryProblem>> shown_;
};

}  // namespace

void report_store_problems_in_message_boxes() {
  auto shown = std::make_shared<ShownProblems>();
  set_registry_problem_handler([shown](const RegistryNotice& notice) {
    if (!shown->first(notice)) return;
    const QString text = QString::fromStdString(notice.message);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    if (QThread::currentThread() == app->thread()) {
      show_notice(text);
    } else {
      // A box belongs to the GUI thread; a store used from a worker hands it over.
      QMetaObject::invokeMethod(
          app, [text] { show_notice(text); }, Qt::QueuedConnection);
    }
  });
}

}  // namespace plat
