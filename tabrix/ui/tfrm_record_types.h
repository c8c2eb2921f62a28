#pragma once
// The Record Types dialog: the distinct values of a record-type field over the whole file,
// with their counts, and the choice of the types that take part in browsing and in every
// analysis.

#include <functional>

#include <QDialog>

#include "tabrix/ui/scan_stopper.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tabrix {

struct DisplaySettings;
class SettingsStore;
struct ViewerState;

class TfrmRecordTypes : public QDialog {
  Q_OBJECT
 public:
  TfrmRecordTypes(QWidget* parent, ViewerState& state, const DisplaySettings& display,
                  SettingsStore& settings);

  QGroupBox* grpField = nullptr;
  QLineEdit* edtOffset = nullptr;
  QLineEdit* edtLength = nullptr;
  QGroupBox* grpTypes = nullptr;
  QListWidget* lstRecordTypes = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdBuildList = nullptr;
  QProgressBar* prgBar = nullptr;
  // Shown after a Build List that Cancel or Escape stopped: the list holds the types of the
  // records scanned up to there.
  QLabel* labStopped = nullptr;

  // Asked before the records are read: false when the data file is no longer what was
  // opened (the window has told the user and opened it again), and nothing is read then.
  std::function<bool()> FileUnchanged = [] { return true; };

 public Q_SLOTS:
  void FormShow();
  void CheckOffsets();
  void cmdBuildListClick();
  void lstRecordTypesClick();
  void cmdOKClick();
  // Opening a file and changing the record length empty the list.
  void EmptyList();
  // Cancel and Escape: stop a Build List that runs, otherwise close the dialog.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ViewerState& state_;
  const DisplaySettings& display_;
  SettingsStore& settings_;
  ScanStopper stopper_;
};

}  // namespace tabrix
