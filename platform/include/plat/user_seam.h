#pragma once
// Everything a tool asks of the user, or of the desktop on the user's behalf, goes
// through one replaceable object: message boxes, file-name dialogs, input boxes, colour
// and font choices, starting another program and the beep. A program uses the real
// dialogs; a test installs a scripted double (platform/testing/scripted_user.h) that
// answers without showing anything and records what was asked.
//
//   if (plat::user().message_box({owner, text, caption, plat::MessageButtons::YesNoCancel,
//                                 plat::MessageIcon::Warning}) == plat::MessageAnswer::Yes)

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "plat/message_box.h"

class QWidget;

namespace plat {

class UserSeam {
 public:
  UserSeam() = default;
  UserSeam(const UserSeam&) = delete;
  UserSeam& operator=(const UserSeam&) = delete;
  virtual ~UserSeam() = default;

  virtual MessageAnswer message_box(const MessageBoxRequest& request) = 0;
  // File names; an empty string when the user cancels. `filter` is a Qt name filter
  // ("Text files (*.txt);;All files (*)"); `selected_filter` may be null.
  virtual QString open_file_name(QWidget* owner, const QString& caption, const QString& folder,
                                 const QString& filter, QString* selected_filter) = 0;
  virtual QString save_file_name(QWidget* owner, const QString& caption,
                                 const QString& suggested_path, const QString& filter,
                                 QString* selected_filter) = 0;
  // A one-line input box; nullopt for Cancel.
  virtual std::optional<QString> input_text(QWidget* owner, const QString& caption,
                                            const QString& label, const QString& initial) = 0;
  virtual std::optional<QColor> choose_color(QWidget* owner, const QColor& initial) = 0;
  virtual std::optional<QFont> choose_font(QWidget* owner, const QFont& initial,
                                           bool fixed_pitch_only) = 0;
  // Starts a program without waiting for it, from an argument vector (never a shell
  // command line). The program and each argument are passed as the bytes
  // file_name_to_bytes gives (a name that is not UTF-8 reaches the program as it is on
  // disk). False when it could not start; `error`, when given, then says why.
  virtual bool start_program(const QString& program, const QStringList& arguments,
                             QString* error) = 0;
  bool start_program(const QString& program, const QStringList& arguments) {
    return start_program(program, arguments, nullptr);
  }
  virtual void beep() = 0;
};

// The seam in force: the real dialogs unless a ScopedUserSeam has installed another.
UserSeam& user();

// The real dialogs (QMessageBox, QFileDialog, QInputDialog, QColorDialog, QFontDialog,
// posix_spawnp, QApplication::beep).
UserSeam& interactive_user();

// Installs `seam` for its lifetime (it must outlive this object) and restores the
// previous one afterwards.
class ScopedUserSeam {
 public:
  explicit ScopedUserSeam(UserSeam& seam);
  ~ScopedUserSeam();
  ScopedUserSeam(const ScopedUserSeam&) = delete;
  ScopedUserSeam& operator=(const ScopedUserSeam&) = delete;

 private:
  UserSeam* previous_;
};

}  // namespace plat
