#pragma once
// The main window: tool bar, the dump of the current record painted on the client area,
// the vertical scroll bar, the status bar and all menus, with the commands they run. It
// owns the one viewer state that every dialog reads and changes, the settings in force
// (ViewerSettings), the results pane (ResultsPane) and the print jobs (PagePrinter); the
// record arithmetic, layout and settings rules are in core/, this class turns events into
// calls of them and paints. Every control has its name as its object name.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/viewer_state.h"
#include "tabrix/ui/page_printer.h"
#include "tabrix/ui/results_pane.h"
#include "tabrix/ui/viewer_settings.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QToolButton;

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

  // Opens `path` as File, Open File does after its dialog.
  bool OpenNamedFile(const QString& path);
  // The same for a name given as the file system's bytes (the command line).
  bool OpenFileName(const std::string& path);
  // Makes a new record length take effect as OK in the record-length dialog does.
  void ApplyRecordLength(int lrecl);
  // Draws the dump anew, after the state was changed from outside the window.
  void DisplayBuffer();

  ViewerState& State() { return state_; }
  const ViewerState& StateView() const { return state_; }
  ExtractFieldList& ExtractList() { return extractList_; }
  ViewerSettings& Settings() { return settings_; }
  ResultsPane& Results() { return *results_; }
  // The right-button menu of the dump in force: the selection's, or the one without.
  const QMenu* PopupMenu() const { return popupMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // The View menu's radio groups of values, each ending in "&Other" (tfrm_main_options).
  enum ValueMenu : std::uint8_t { DataWidthMenu, HexGapMenu, FontSizeMenu };

  // tfrm_main.cpp: start and end, help and About.
  void FormCreate();
  void FormDestroy();
  void ApplySettings(const TabrixSettings& s);
  void RememberNormalRect();
  void SetNavigationEnabled(bool enabled);
  void Warning(const QString& text);
  void About1Click();
  void HelpTopics1Click();
  void spdPrintClick();
  // tfrm_main_menus.cpp
  void BuildToolBar();
  void BuildMenus();
  void BuildPopups();
  void CheckItems();
  // tfrm_main_options.cpp: the display options of the View and Options menus.
  void BuildValueMenus(QMenu* view);
  void SetCharacterSet(CharacterSet::Kind kind);
  void ChooseEbcdicCodePage(std::int32_t number);
  void SetOffsetType(char type);
  void SetOffsetBase(std::int32_t base);
  void SetValue(ValueMenu menu, int item, std::int32_t value);
  void AskOtherValue(ValueMenu menu);
  void ChooseColor(DumpColor which);
  void AutoOpen1Click();
  void AutoClear1Click();
  std::optional<std::int32_t> AskNumber(const QString& caption, const QString& prompt,
                                        std::int32_t initial, const QString& invalidText);
  // tfrm_main_files.cpp: opening data files and the history of the File menu.
  void Open1Click();
  void OpenDataFile();
  // False, after telling the user and opening the file again, when another program has
  // shortened the open data file since it was opened: the records counted then are no
  // longer there to read.
  bool FileUnchanged();
  void BuildHistoryList();
  void ChooseHistory(int index);
  // tfrm_main_records.cpp: moving between records, record length, file origin.
  void MoveRecord(void (*move)(ViewerState&), bool towardsLast);
  void spdGotoClick();
  void menRecordLengthClick();
  void SetFileOrigin1Click();
  void ZeroFileOrigin1Click();
  void EmptyRecordTypesList();
  // tfrm_main_analyses.cpp: the Data menu, the selection popup and the Extract menu.
  void SetAnalysesEnabled(bool enabled);
  void menRecordTypesClick();
  void menRedundantClick();
  void Search(std::optional<std::string> (*search)(ViewerState&));
  std::vector<std::string> Plot(
      const std::function<std::vector<std::string>(const ProgressFn&, const StopFn&)>& plot);
  void FieldPlot1Click();
  void NumericPlot1Click();
  void menExtractAddClick();
  void ViewFieldList1Click();
  void LoadFieldList1Click();
  void ImportCopybook1Click();
  void SaveFieldList1Click();
  // tfrm_main_display.cpp: the dump on the screen, selection, the status bar.
  void UpdateStatusBar();
  void DisplayByte(std::int32_t a);
  void FormMouseDown(QMouseEvent* event);
  void FormMouseMove(QMouseEvent* event);
  void FormPaint(QPaintEvent* event);
  void FormResize();
  bool edtFocusGrabKeyDown(QKeyEvent* event);
  void SelectRange(std::int32_t start, std::int32_t length);
  void SelectByKey(std::int32_t a);
  void ShowDump();

  TfrmMainOptions options_;
  ViewerState state_;
  ViewerSettings settings_;
  ExtractFieldList extractList_;
  PagePrinter printer_{this};
  bool dragging_ = false;
  std::array<int, 3> valueItem_{3, 0, 0};  // the checked item of each ValueMenu
  QRect normalRect_;

  DumpSurface* client = nullptr;
  QWidget* pnlToolBar = nullptr;
  std::unique_ptr<ResultsPane> results_;
  QScrollBar* scrVert = nullptr;
  std::array<QLabel*, 5> barStatusPanels{};
  QLineEdit* edtFocusGrab = nullptr;
  // The buttons that need a file; Data Search, never enabled; the character set's pair.
  std::vector<QToolButton*> navigationButtons_;
  QToolButton* spdDataSearch = nullptr;
  std::array<QToolButton*, 2> characterSetButtons_{};  // A, E

  // The menu items whose state follows the settings or the open file.
  QAction* Print1 = nullptr;
  std::array<QAction*, 4> HistoryItems{};
  QAction* HistorySeparator = nullptr;
  std::array<QAction*, 2> characterSetItems_{};      // ASCII, EBCDIC
  std::array<QAction*, 2> offsetTypeItems_{};        // Decimal, Hexadecimal
  std::array<QAction*, 2> offsetBaseItems_{};        // Zero Based, One Based
  std::array<std::vector<QAction*>, 3> valueItems_;  // by ValueMenu, "&Other" last
  std::vector<QAction*> codePageItems_;              // in the list's order
  std::array<QAction*, 2> autoItems_{};              // Auto Open, Auto Clear
  std::vector<QAction*> analysisItems_;              // on only while a file is open

  QMenu* popSelection = nullptr;
  QMenu* popNoSelection = nullptr;
  QMenu* popAnalysis = nullptr;
  QMenu* popupMenu_ = nullptr;

  TfrmRecordTypes* frmRecordTypes = nullptr;
  TfrmRecordLength* frmRecordLength = nullptr;
  TfrmRedundantData* frmRedundantData = nullptr;
  TfrmAutoPlot* frmAutoPlot = nullptr;
  TfrmNumPlotOptions* frmNumPlotOptions = nullptr;
  TfrmExtractParms* frmExtractParms = nullptr;
  TfrmFieldProperties* frmFieldProperties = nullptr;
  TfrmCopybookOptions* frmCopybookOptions = nullptr;
  TfrmSplash* frmSplash = nullptr;
  HelpWindow* helpWindow_ = nullptr;
};

}  // namespace tabrix
