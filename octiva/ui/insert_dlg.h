#pragma once
// The Insert dialog (resource 134): how many bytes, and their value (0 to 255). Controls
// carry their resource identifiers as object names.

#include <cstdint>

#include <QDialog>

class QLineEdit;

namespace octiva {

class CInsertDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CInsertDlg(QWidget* parent = nullptr);

  std::int32_t Count() const { return count_; }
  std::uint8_t Value() const { return value_; }

  void accept() override;

 private:
  QLineEdit* count_edit_;
  QLineEdit* value_edit_;
  std::int32_t count_ = 1;
  std::uint8_t value_ = 0;
};

}  // namespace octiva
