#include "plat/store_notices.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

#include "plat/profile.h"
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

// A box belongs to the GUI thread; a store used from a worker hands it over.
void show_on_gui_thread(const std::string& message) {
  const QString text = QString::fromStdString(message);
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  if (QThread::currentThread() == app->thread()) {
    show_notice(text);
  } else {
    QMetaObject::invokeMethod(
        app, [text] { show_notice(text); }, Qt::QueuedConnection);
  }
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

// The profile files whose failed writes were shown so far in this run.
class ShownFiles {
 public:
  bool first(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> guard(mutex_);
    return shown_.insert(file.lexically_normal()).second;
  }

 private:
  std::mutex mutex_;
  std::set<std::filesystem::path> shown_;
};

}  // namespace

void report_store_problems_in_message_boxes() {
  auto shown = std::make_shared<ShownProblems>();
  set_registry_problem_handler([shown](const RegistryNotice& notice) {
    if (shown->first(notice)) show_on_gui_thread(notice.message);
  });
  auto shown_files = std::make_shared<ShownFiles>();
  set_profile_problem_handler([shown_files](const ProfileNotice& notice) {
    if (shown_files->first(notice.file)) show_on_gui_thread(notice.message);
  });
}

}  // namespace plat
