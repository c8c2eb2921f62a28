// TfrmMain: construction, start and end of the program, printing, help and About.
#include "tabrix/ui/tfrm_main.h"

#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/help_window.h"
#include "tabrix/ui/menu_values.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/results_pane.h"
#include "tabrix/ui/tfrm_auto_plot.h"
#include "tabrix/ui/tfrm_copybook_options.h"
#include "tabrix/ui/tfrm_extract_parms.h"
#include "tabrix/ui/tfrm_field_properties.h"
#include "tabrix/ui/tfrm_num_plot_options.h"
#include "tabrix/ui/tfrm_record_length.h"
#include "tabrix/ui/tfrm_record_types.h"
#include "tabrix/ui/tfrm_redundant_data.h"
#include "tabrix/ui/tfrm_splash.h"
#include "tabrix/ui/window_font.h"

namespace tabrix {

TfrmMain::TfrmMain(TfrmMainOptions options, QWidget* parent)
    : QMainWindow(parent), options_(options) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Orvane Tabrix V2.0"));

  client = new DumpSurface(this);
  setCentralWidget(client);
  client->onPaint = [this](QPaintEvent* e) { FormPaint(e); };
  client->onMouseDown = [this](QMouseEvent* e) { RunHandler(this, [&] { FormMouseDown(e); }); };
  client->onMouseMove = [this](QMouseEvent* e) { RunHandler(this, [&] { FormMouseMove(e); }); };
  client->onMouseUp = [this](QMouseEvent* /*e*/) { dragging_ = false; };
  client->onResize = [this] { FormResize(); };
  client->onContextMenu = [this](QContextMenuEvent* e) {
    if (popupMenu_ != nullptr && !results_->IsVisible()) popupMenu_->exec(e->globalPos());
  };

  // The one-character edit that takes the keys lies under the tool bar.
  edtFocusGrab = new QLineEdit(client);
  edtFocusGrab->setObjectName(QStringLiteral("edtFocusGrab"));
  edtFocusGrab->setMaxLength(1);
  edtFocusGrab->setGeometry(4, 4, 20, 20);
  edtFocusGrab->installEventFilter(this);

  BuildToolBar();

  scrVert = new QScrollBar(Qt::Vertical, client);
  scrVert->setObjectName(QStringLiteral("scrVert"));
  scrVert->setMinimum(1);
  scrVert->setMaximum(1);
  scrVert->setValue(1);
  scrVert->setPageStep(5);
  connect(scrVert, &QScrollBar::valueChanged, this, Handler(this, &TfrmMain::DisplayBuffer));

  results_ =
      std::make_unique<ResultsPane>(client, pnlToolBar, [this] { return settings_.AutoClear(); });

  auto* barStatus = new QStatusBar(this);
  barStatus->setObjectName(QStringLiteral("barStatus"));
  const int widths[5] = {50, 70, 70, 120, 50};
  for (int i = 0; i < 5; ++i) {
    auto* panel = new QLabel(barStatus);
    panel->setObjectName(QStringLiteral("barStatusPanel%1").arg(i));
    panel->setMinimumWidth(widths[i]);  // and wider when the text needs it
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    barStatus->addWidget(panel);
    barStatusPanels[static_cast<std::size_t>(i)] = panel;
  }
  setStatusBar(barStatus);

  BuildMenus();
  BuildPopups();
  SetNavigationEnabled(false);
  QPlainTextEdit* pane = results_->Edit();
  connect(pane, &QWidget::customContextMenuRequested, this,
          [this, pane](const QPoint& at) { popAnalysis->exec(pane->mapToGlobal(at)); });

  FormCreate();
}

TfrmMain::~TfrmMain() {
  FormDestroy();
}

void TfrmMain::CreateDialogs() {
  frmRecordTypes = new TfrmRecordTypes(this, state_, settings_.Display(), settings_.Store());
  frmRecordLength = new TfrmRecordLength(
      this, [this] { return state_.LRECL; }, [this](int lrecl) { ApplyRecordLength(lrecl); });
  frmRedundantData = new TfrmRedundantData(
      this, state_, settings_.Display(),
      [this](const std::vector<std::string>& lines) { results_->AppendReport(lines); });
  frmAutoPlot = new TfrmAutoPlot(this);
  frmNumPlotOptions = new TfrmNumPlotOptions(this);
  frmFieldProperties = new TfrmFieldProperties(this);
  frmCopybookOptions = new TfrmCopybookOptions(this);
  frmExtractParms = new TfrmExtractParms(this, state_, settings_.Display(), extractList_,
                                         *frmFieldProperties, *frmAutoPlot);
  for (auto check : {&frmRecordTypes->FileUnchanged, &frmRedundantData->FileUnchanged,
                     &frmExtractParms->FileUnchanged})
    *check = [this] { return FileUnchanged(); };
}

// Program start inside the window's creation.
void TfrmMain::FormCreate() {
  if (options_.showSplash) {
    frmSplash = new TfrmSplash(this);
    frmSplash->exec();
  }
  state_.fileName.clear();
  state_.FileOrigin = 0;
  ApplySettings(settings_.Read());
  state_.SelStart = -1;
  FormResize();
  if (options_.autoOpen && settings_.AutoOpen() && !settings_.HistoryEntries()[0].empty()) {
    state_.fileName = settings_.HistoryEntries()[0];
    OpenDataFile();
  }
}

// The stored values that belong to the window and the viewer state; the settings have
// taken theirs.
void TfrmMain::ApplySettings(const TabrixSettings& s) {
  state_.LRECL = s.LRECL;
  const DisplaySettings& display = settings_.Display();
  valueItem_ = {ItemFor(kDataWidths, display.DataWidth), ItemFor(kHexGaps, display.HexGapFreq),
                ItemFor(kFontSizes, display.FontSize)};
  normalRect_ = settings_.WindowRectOnScreen(s);
  setGeometry(normalRect_);
  state_.RTOffset = s.RTOffset;
  state_.RTLength = s.RTLength;
  state_.FPOffset = s.FPOffset;
  state_.FPLength = s.FPLength;
  if (s.State == 1)
    setWindowState(Qt::WindowMinimized);
  else if (s.State == 2)
    setWindowState(Qt::WindowMaximized);
  BuildHistoryList();
  client->setFont(WindowFont(display.FontSize));
  CheckItems();
}

void TfrmMain::FormDestroy() {
  RememberNormalRect();
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0 &&
      normalGeometry().isValid()) {
    normalRect_ = normalGeometry();
  }
  const Qt::WindowStates ws = windowState();
  const std::int32_t state = (ws & Qt::WindowMinimized) ? 1 : (ws & Qt::WindowMaximized) ? 2 : 0;
  settings_.StoreWindowRect(normalRect_, state);
}

void TfrmMain::RememberNormalRect() {
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
    normalRect_ = geometry();
  }
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RememberNormalRect();
}

void TfrmMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RememberNormalRect();
}

void TfrmMain::SetNavigationEnabled(bool enabled) {
  for (QToolButton* b : navigationButtons_) b->setEnabled(enabled);
  // Data Search has no search of its own: the field searches are on the selection's
  // menu. A button that looks usable and does nothing would only puzzle, so it stays off.
  spdDataSearch->setEnabled(false);
  if (Print1 != nullptr) Print1->setEnabled(enabled);
  SetAnalysesEnabled(enabled);
}

void TfrmMain::Warning(const QString& text) {
  WarningBox(this, text);
}

// The results pane while it is shown, the dump otherwise.
void TfrmMain::spdPrintClick() {
  if (!results_->IsHidden()) {
    if (!results_->IsEmpty()) printer_.PrintLines(results_->Lines(), settings_.Display().FontSize);
    return;
  }
  printer_.PrintDump(state_, settings_.Display());
}

// --- help and end ----------------------------------------------------------------------

void TfrmMain::About1Click() {
  if (frmSplash == nullptr) {
    frmSplash = new TfrmSplash(this);
    frmSplash->Timer1Timer();  // the start-up showing is over: wait for OK
  }
  frmSplash->exec();
}

void TfrmMain::HelpTopics1Click() {
  if (helpWindow_ == nullptr) helpWindow_ = new HelpWindow(this);
  helpWindow_->show();
  helpWindow_->raise();
}

}  // namespace tabrix
