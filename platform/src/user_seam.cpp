#include "plat/user_seam.h"

#include <utility>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>

#include "show_message_box.h"

namespace plat {

namespace {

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
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached()) return true;
    if (error != nullptr) *error = process.errorString();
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
