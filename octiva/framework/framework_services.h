#pragma once
// The questions and dialogs the document/view layer asks the user, as replaceable
// functions: a program uses the real dialogs, a test answers them.

#include <functional>

#include <QString>

class QWidget;

namespace octiva {

enum class SaveAnswer { Yes, No, Cancel };

struct FrameworkServices {
  // "Save changes to %1?" with Yes, No and Cancel.
  std::function<SaveAnswer(QWidget* owner, const QString& text, const QString& caption)>
      ask_save_changes;
  // File names: empty when the user cancels.
  std::function<QString(QWidget* owner, const QString& caption)> open_file_name;
  std::function<QString(QWidget* owner, const QString& caption, const QString& suggested)>
      save_file_name;

  // Real dialogs.
  static FrameworkServices interactive();
};

}  // namespace octiva
