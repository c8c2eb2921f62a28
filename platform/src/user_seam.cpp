#include "plat/user_seam.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>

#include "plat/file_name_qt.h"
#include "show_message_box.h"

namespace plat {

namespace {

// Starts `program` (looked up in PATH when it holds no slash) with exactly these bytes as
// its arguments, in a session of its own, and does not wait for it. A thread of ours waits
// for it to end so that it leaves no zombie: forking twice instead would run code in a
// child of this threaded process that is not safe there.
std::error_code spawn_detached(const std::vector<QByteArray>& words) {
  std::vector<char*> argv;
  for (const QByteArray& word : words) {
    // A zero byte would cut the word short: such a word cannot be passed as it is.
    if (word.contains('\0')) return std::make_error_code(std::errc::invalid_argument);
    argv.push_back(const_cast<char*>(word.constData()));
  }
  argv.push_back(nullptr);
  // The program starts with no signal blocked and SIGPIPE at its default, whatever this
  // process has set for itself.
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_t attributes;
  if (const int rc = posix_spawnattr_init(&attributes); rc != 0)
    return {rc, std::generic_category()};
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = -1;
  const int rc = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) return {rc, std::generic_category()};
  try {
    std::thread([child] {
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the program runs all the same, reaped once this one ends.
  }
  return {};
}

class InteractiveUser final : public UserSeam {
 public:
  MessageAnswer message_box(const MessageBoxRequest& request) override {
    return show_message_box(request);
  }

  QString open_file_name(QWidget* owner, const QString& caption, const QString& folder,
                         const QString& filter, QString* selected_filter) override {
    return QFileDialog::getOpenFileName(owner, caption, folder, filter, selected_filter);
  }

  QString save_file_name(QWidget* owner, const QString& caption, const QString& suggested_path,
                         const QString& filter, QString* selected_filter) override {
    return QFileDialog::getSaveFileName(owner, caption, suggested_path, filter, selected_filter);
  }

  std::optional<QString> input_text(QWidget* owner, const QString& caption, const QString& label,
                                    const QString& initial) override {
    bool ok = false;
    QString text = QInputDialog::getText(owner, caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
  }

  std::optional<QColor> choose_color(QWidget* owner, const QColor& initial) override {
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  }

  std::optional<QFont> choose_font(QWidget* owner, const QFont& initial,
                                   bool fixed_pitch_only) override {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(
        &ok, initial, owner, QStringLiteral("Font"),
        fixed_pitch_only ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions());
    if (!ok) return std::nullopt;
    return chosen;
  }

  bool start_program(const QString& program, const QStringList& arguments,
                     QString* error) override {
    std::vector<QByteArray> words{file_name_to_bytes(program)};
    for (const QString& argument : arguments) words.push_back(file_name_to_bytes(argument));
    const std::error_code failure = spawn_detached(words);
    if (!failure) return true;
    if (error != nullptr) *error = QString::fromStdString(failure.message());
    return false;
  }

  void beep() override { QApplication::beep(); }
};

UserSeam*& current_slot() {
  static UserSeam* current = nullptr;
  return current;
}

}  // namespace

UserSeam& interactive_user() {
  static InteractiveUser real;
  return real;
}

UserSeam& user() {
  UserSeam* current = current_slot();
  return current != nullptr ? *current : interactive_user();
}

ScopedUserSeam::ScopedUserSeam(UserSeam& seam) : previous_(std::exchange(current_slot(), &seam)) {}

ScopedUserSeam::~ScopedUserSeam() {
  current_slot() = previous_;
}

}  // namespace plat
