#pragma once
// The Extract File List dialog: the fields of the extract list in a grid, edited, deleted
// and reordered there, and the extract of every record of the browse range into a
// comma-separated file.

#include <functional>

#include <QDialog>

class QGroupBox;
class QPushButton;
class QTableWidget;

namespace tabrix {

struct DisplaySettings;
class ExtractFieldList;
class TfrmAutoPlot;
class TfrmFieldProperties;
struct ViewerState;

class TfrmExtractParms : public QDialog {
  Q_OBJECT
 public:
  TfrmExtractParms(QWidget* parent, ViewerState& state, const DisplaySettings& display,
                   ExtractFieldList& list, TfrmFieldProperties& properties, TfrmAutoPlot& progress);

  QGroupBox* grpList = nullptr;
  QTableWidget* grdFields = nullptr;
  QPushButton* cmdProperties = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdMoveUp = nullptr;
  QPushButton* cmdMoveDown = nullptr;
  QPushButton* cmdExtract = nullptr;
  QPushButton* cmdClose = nullptr;

  // Asked before the records are read: false when the data file is no longer what was
  // opened (the window has told the user and opened it again), and nothing is read then.
  std::function<bool()> FileUnchanged = [] { return true; };

  // The entry of the selected row (0-based).
  int SelectedEntry() const;

 public Q_SLOTS:
  void FormCreate();
  void FormShow();
  void grdFieldsClick();
  void cmdPropertiesClick();
  void grdFieldsDblClick();
  void cmdDeleteClick();
  void cmdMoveUpClick();
  void cmdMoveDownClick();
  void cmdExtractClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillGrid();
  void SelectEntry(int index);

  ViewerState& state_;
  const DisplaySettings& display_;
  ExtractFieldList& list_;
  TfrmFieldProperties& properties_;
  TfrmAutoPlot& progress_;
};

}  // namespace tabrix
