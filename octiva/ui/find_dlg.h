#pragma once
// The Find dialog (resource 136): the pattern as text and as hex bytes, the two edits
// kept in step as the user types, match case and direction. Controls carry their
// resource identifiers as object names.

#include <cstdint>
#include <vector>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace octiva {

class CFindDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CFindDlg(QWidget* parent = nullptr);

  // Shows `pattern` in the hex edit, and through the hex-edit rule in the text edit.
  void SetPattern(const std::vector<std::uint8_t>& pattern);
  const std::vector<std::uint8_t>& Pattern() const { return pattern_; }
  bool MatchCase() const;
  // 1 = down, 0 = up.
  int Direction() const;

  void accept() override;

 private:
  void OnHexEdited();
  void OnTextEdited();

  QLineEdit* text_;
  QLineEdit* hex_;
  QCheckBox* match_case_;
  QRadioButton* up_;
  QRadioButton* down_;
  std::vector<std::uint8_t> pattern_;
};

}  // namespace octiva
