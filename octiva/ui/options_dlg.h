#pragma once
// The Options dialog (resource 133): address base, upper characters, fixed columns and the
// external text editor. Controls carry their resource identifiers as object names.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace octiva {

struct OctivaSettings;

class COptionsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit COptionsDlg(QWidget* parent = nullptr);

  void SetFrom(const OctivaSettings& settings);
  void ApplyTo(OctivaSettings& settings) const;

  void accept() override;

 private:
  void OnFixedColumnsClicked(bool on);
  void OnBrowse();

  QRadioButton* hex_;
  QRadioButton* decimal_;
  QCheckBox* upper_;
  QCheckBox* fixed_;
  QLineEdit* columns_;
  QLineEdit* editor_;
  QPushButton* browse_;
};

}  // namespace octiva
