#pragma once
// The main window: tool bar, the dump of the current record painted on the client area,
// the vertical scroll bar, the status bar, the results pane and all menus. It owns the one
// viewer state that every dialog reads and changes; the record arithmetic, layout and
// settings rules are in core/, this class turns events into calls of them and paints.

#include <array>
#include <optional>
#include <vector>

#include <QColor>
#include <QMainWindow>
#include <QPageLayout>
#include <QString>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/history.h"
#include "tabrix/core/settings.h"
#include "tabrix/core/viewer_state.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QScrollBar;
class QStatusBar;
class QToolButton;
class QPainter;
class QPrinter;

namespace tabrix {

class DumpSurface;
class HelpWindow;
class TfrmAutoPlot;
class TfrmCopybookOptions;
class TfrmExtractParms;
class TfrmFieldProperties;
class TfrmNumPlotOptions;
class TfrmRecordLength;
class TfrmRecordTypes;
class TfrmRedundantData;
class TfrmSplash;

// How the window starts; a test leaves out the splash.
struct TfrmMainOptions {
  bool showSplash = true;
  // Auto Open at start; off when the command line names the file to open instead, so
  // that History1 is not opened (or reported missing) only to be replaced at once.
  bool autoOpen = true;
};

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmMain(TfrmMainOptions options = {}, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Creates the dialogs of the program (after the main window, as at every start).
  void CreateDialogs();

  ViewerState& State() { return state_; }
  const ViewerState& StateView() const { return state_; }
  const DisplaySettings& Display() const { return display_; }
  SettingsStore& Settings() { return settings_; }
  const History& HistoryEntries() const { return history_; }
  bool AutoClearOn() const { return AutoClear; }

  // Opens `path` as File, Open File does after its dialog.
  bool OpenNamedFile(const QString& path);
  // The same for a name given as the file system's bytes (the command line).
  bool OpenFileName(const std::string& path);
  // Makes a new record length take effect as OK in the record-length dialog does.
  void ApplyRecordLength(int lrecl);

  // The results pane for the analyses: each report starts with BeginReport (Auto Clear
  // or a break line), appends its lines and shows the pane.
  void BeginReport();
  void AppendResultLine(const QString& line);

  // Controls, with their names as object names.
  DumpSurface* client = nullptr;
  QWidget* pnlToolBar = nullptr;
  QToolButton* spdOpen = nullptr;
  QToolButton* spdPrint = nullptr;
  QToolButton* spdDataSearch = nullptr;
  QToolButton* spdFirst = nullptr;
  QToolButton* spdPrevious = nullptr;
  QToolButton* spdGoto = nullptr;
  QToolButton* spdNext = nullptr;
  QToolButton* spdLast = nullptr;
  QToolButton* spdRecordLength = nullptr;
  QToolButton* spdASCII = nullptr;
  QToolButton* spdEBCDIC = nullptr;
  QScrollBar* scrVert = nullptr;
  QStatusBar* barStatus = nullptr;
  std::array<QLabel*, 5> barStatusPanels{};
  QLineEdit* edtFocusGrab = nullptr;
  QPlainTextEdit* memDisplay = nullptr;
  QMenu* popSelection = nullptr;
  QMenu* popNoSelection = nullptr;
  QMenu* popAnalysis = nullptr;
  QMenu* PopupMenu = nullptr;  // the right-button menu in force

  // File
  QAction* Open1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Print1 = nullptr;
  std::array<QAction*, 4> HistoryItems{};
  QAction* HistorySeparator = nullptr;
  QAction* Exit1 = nullptr;
  // View
  QAction* DataDump1 = nullptr;
  QAction* LastResultData1 = nullptr;
  QAction* ClearAnalysisResults1 = nullptr;
  QAction* ASCII1 = nullptr;
  QAction* EBCDIC1 = nullptr;
  QAction* Decimal1 = nullptr;
  QAction* Hexadecimal1 = nullptr;
  QAction* ZeroBased1 = nullptr;
  QAction* OneBased1 = nullptr;
  std::array<QAction*, 5> DataWidthItems{};  // 8, 16, 24, 32, Other
  std::array<QAction*, 4> HexGapItems{};     // 4, 8, 16, Other
  std::array<QAction*, 5> FontSizeItems{};   // 8, 10, 12, 14, Other
  // Data, Extract (wired by the analyses)
  QAction* menRecordLength = nullptr;
  QAction* menRecordTypes = nullptr;
  QAction* menRedundant = nullptr;
  QAction* ViewFieldList1 = nullptr;
  QAction* LoadFieldList1 = nullptr;
  QAction* ImportCopybook1 = nullptr;
  QAction* SaveFieldList1 = nullptr;
  // Options, Help
  std::array<QAction*, 5> ColorItems{};  // Background, Heading, Offsets, Hex Data, Char Data
  QAction* AutoOpen1 = nullptr;
  QAction* AutoClear1 = nullptr;
  // Options > EBCDIC Code Page: one item per code page offered, in the list's order.
  std::vector<QAction*> CodePageItems;
  QAction* HelpTopics1 = nullptr;
  QAction* About1 = nullptr;
  // Popups
  QAction* ForwardUntilChange1 = nullptr;
  QAction* BackwardUntilChange1 = nullptr;
  QAction* FirstOccurence1 = nullptr;
  QAction* LastOccurence1 = nullptr;
  QAction* FieldPlot1 = nullptr;
  QAction* NumericPlot1 = nullptr;
  QAction* SetFileOrigin1 = nullptr;
  QAction* ZeroFileOrigin1 = nullptr;
  QAction* menExtractAdd = nullptr;
  QAction* ZeroFileOrigin2 = nullptr;  // the one item of popNoSelection
  QAction* ViewData1 = nullptr;
  QAction* ClearResults1 = nullptr;
  QAction* PrintResults1 = nullptr;

  TfrmRecordTypes* frmRecordTypes = nullptr;
  TfrmRecordLength* frmRecordLength = nullptr;
  TfrmRedundantData* frmRedundantData = nullptr;
  TfrmAutoPlot* frmAutoPlot = nullptr;
  TfrmNumPlotOptions* frmNumPlotOptions = nullptr;
  TfrmExtractParms* frmExtractParms = nullptr;
  TfrmFieldProperties* frmFieldProperties = nullptr;
  TfrmCopybookOptions* frmCopybookOptions = nullptr;

  ExtractFieldList& ExtractList() { return extractList_; }
  TfrmSplash* frmSplash = nullptr;

  // The scroll position P and E of the last full redraw.
  std::int32_t ScrollPosition() const;
  std::int32_t EndColumn() const { return E_; }

 Q_SIGNALS:
  // Opening a file and changing the record length empty the Record Types dialog's list.
  void RecordTypesListEmptied();

 public Q_SLOTS:
  void Open1Click();
  void OpenDataFile();
  void spdFirstClick();
  void spdPreviousClick();
  void spdNextClick();
  void spdLastClick();
  void spdGotoClick();
  void menRecordLengthClick();
  void spdRecordLengthClick();
  void SetFileOrigin1Click();
  void ZeroFileOrigin1Click();
  void spdPrintClick();
  void PrintSetup1Click();

  void ASCII1Click();
  void EBCDIC1Click();
  void Decimal1Click();
  void Hexadecimal1Click();
  void ZeroBased1Click();
  void OneBased1Click();
  void DataDump1Click();

  void BuildHistoryList();
  void History1Click();
  void History2Click();
  void History3Click();
  void History4Click();
  void AutoOpen1Click();
  void AutoClear1Click();
  void LastResultData1Click();
  void ViewData1Click();
  void ClearAnalysisResults1Click();
  void ClearResults1Click();
  void PrintResults1Click();
  void AddBreakLine();
  void About1Click();
  void HelpTopics1Click();
  void Exit1Click();

  void menRecordTypesClick();
  void menRedundantClick();
  void ForwardUntilChange1Click();
  void BackwardUntilChange1Click();
  void FirstOccurence1Click();
  void LastOccurence1Click();
  void FieldPlot1Click();
  void NumericPlot1Click();
  void menExtractAddClick();
  void ViewFieldList1Click();
  void LoadFieldList1Click();
  void ImportCopybook1Click();
  void SaveFieldList1Click();

  void DisplayBuffer();
  void UpdateStatusBar();
  void PrintBuffer();
  void scrVertChange();

 public:
  void DisplayByte(std::int32_t a, bool highlighted);
  void FormMouseDown(QMouseEvent* event);
  void FormMouseMove(QMouseEvent* event);
  void FormMouseUp(QMouseEvent* event);
  void FormPaint(QPaintEvent* event);
  void FormResize();
  bool edtFocusGrabKeyDown(QKeyEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  void BuildToolBar();
  void BuildMenus();
  void BuildPopups();
  void ApplySettings(const TabrixSettings& s);
  void SetNavigationEnabled(bool enabled);
  void SetAnalysesEnabled(bool enabled);
  // False, after telling the user and opening the file again, when another program has
  // shortened the open data file since it was opened: the records counted then are no
  // longer there to read.
  bool FileUnchanged();
  // A report's lines into the results pane, which is then shown.
  void AppendReport(const std::vector<std::string>& lines);
  void SearchDone(const std::optional<std::string>& message);
  void SetCharacterSet(CharacterSet set);
  void ChooseEbcdicCodePage(std::int32_t number);
  void SetDataWidth(int index, std::int32_t width);
  void SetHexGap(int index, std::int32_t gap);
  void SetFontSize(int index, std::int32_t size);
  void DataWidthOtherClick();
  void HexGapOtherClick();
  void FontSizeOtherClick();
  void ChooseColorClick(int index);
  void CheckItems();
  void ChooseHistory(int index);
  void SelectRange(std::int32_t start, std::int32_t length);
  void SelectByKey(std::int32_t a);
  void RememberNormalRect();
  void StoreWindowRect(const QRect& rect, std::optional<std::int32_t> state);
  void PrintResultLines();
  void PrintJobFailed(const QPrinter& printer);
  QString AskPdfFile();
  void Warning(const QString& text);
  std::optional<std::int32_t> AskNumber(const QString& caption, const QString& prompt,
                                        std::int32_t initial, const QString& invalidText);

  TfrmMainOptions options_;
  ViewerState state_;
  DisplaySettings display_;
  SettingsStore settings_;
  History history_;
  ExtractFieldList extractList_;
  bool AutoOpen = false;
  bool AutoClear = false;
  bool dragging_ = false;
  std::int32_t E_ = 0;
  int dataWidthItem_ = 3;
  int hexGapItem_ = 0;
  int fontSizeItem_ = 0;
  QRect normalRect_;
  HelpWindow* helpWindow_ = nullptr;
  std::optional<QPageLayout> pageLayout_;  // set by Print Setup
};

}  // namespace tabrix
