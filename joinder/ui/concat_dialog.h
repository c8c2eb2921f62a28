#pragma once
// The "Concatenate Files" dialog: the selected files in joining order and the target
// name, which starts as the first selected file.

#include <filesystem>
#include <string>
#include <vector>

#include <QDialog>

#include "plat/com/interfaces.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace joinder {

struct ConcatDialogData {
  std::vector<std::string> files;  // whole paths, selection order
  std::string target;              // set when the dialog ends with OK
};

class ConcatDialog final : public QDialog {
  Q_OBJECT

 public:
  ConcatDialog(QWidget* owner, const ConcatDialogData& data);

  QString target_text() const;
  // The file the name field means, in the file system's bytes.
  std::filesystem::path target_path() const;

  // The buttons' handlers; OK closes the dialog only when the target may be written.
  void on_ok();
  void on_about();

 private:
  QLineEdit* target_ = nullptr;       // 1001
  QListWidget* file_list_ = nullptr;  // 1000
  std::vector<std::string> files_;
};

// 1 for OK (data.target then holds the name), 2 for Cancel.
int run_concat_dialog(QWidget* owner, ConcatDialogData& data);

// The owner window the shell passes in the invocation record.
inline QWidget* owner_widget(plat::com::HWND window) {
  return reinterpret_cast<QWidget*>(window);
}

}  // namespace joinder
