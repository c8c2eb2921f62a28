// TfrmMain: construction, start and end of the program, help and About.
#include "tabrix/ui/tfrm_main.h"

#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "plat/registry.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/help_window.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/tfrm_auto_plot.h"
#include "tabrix/ui/tfrm_copybook_options.h"
#include "tabrix/ui/tfrm_extract_parms.h"
#include "tabrix/ui/tfrm_field_properties.h"
#include "tabrix/ui/tfrm_num_plot_options.h"
#include "tabrix/ui/tfrm_record_length.h"
#include "tabrix/ui/tfrm_record_types.h"
#include "tabrix/ui/tfrm_redundant_data.h"
#include "tabrix/ui/tfrm_splash.h"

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
  client->onMouseUp = [this](QMouseEvent* e) { FormMouseUp(e); };
  client->onResize = [this] { FormResize(); };
  client->onContextMenu = [this](QContextMenuEvent* e) {
    if (PopupMenu != nullptr && !memDisplay->isVisible()) PopupMenu->exec(e->globalPos());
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
  connect(scrVert, &QScrollBar::valueChanged, this, Handler(this, &TfrmMain::scrVertChange));

  memDisplay = new QPlainTextEdit(client);
  memDisplay->setObjectName(QStringLiteral("memDisplay"));
  memDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
  memDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memDisplay->setTabChangesFocus(false);
  memDisplay->setContextMenuPolicy(Qt::CustomContextMenu);
  memDisplay->hide();

  barStatus = new QStatusBar(this);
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
  connect(memDisplay, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popAnalysis->exec(memDisplay->mapToGlobal(at)); });

  FormCreate();
}

TfrmMain::~TfrmMain() {
  FormDestroy();
}

void TfrmMain::CreateDialogs() {
  frmRecordTypes = new TfrmRecordTypes(this, state_, display_, settings_);
  connect(this, &TfrmMain::RecordTypesListEmptied, frmRecordTypes, &TfrmRecordTypes::EmptyList);
  frmRecordLength = new TfrmRecordLength(
      this, [this] { return state_.LRECL; }, [this](int lrecl) { ApplyRecordLength(lrecl); });
  frmRedundantData =
      new TfrmRedundantData(this, state_, display_,
                            [this](const std::vector<std::string>& lines) { AppendReport(lines); });
  frmAutoPlot = new TfrmAutoPlot(this);
  frmNumPlotOptions = new TfrmNumPlotOptions(this);
  frmFieldProperties = new TfrmFieldProperties(this);
  frmCopybookOptions = new TfrmCopybookOptions(this);
  frmExtractParms =
      new TfrmExtractParms(this, state_, display_, extractList_, *frmFieldProperties, *frmAutoPlot);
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
  const SettingsReading reading = settings_.ReadSettings();
  ApplySettings(reading.settings);
  state_.SelStart = -1;
  FormResize();
  if (options_.autoOpen && AutoOpen && !history_[0].empty()) {
    state_.fileName = history_[0];
    OpenDataFile();
  }
}

void TfrmMain::FormDestroy() {
  RememberNormalRect();
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0 &&
      normalGeometry().isValid()) {
    normalRect_ = normalGeometry();
  }
  const Qt::WindowStates ws = windowState();
  const std::int32_t state = (ws & Qt::WindowMinimized) ? 1 : (ws & Qt::WindowMaximized) ? 2 : 0;
  // One change for all five: each change of the store syncs the file and its folder, and
  // five of them in a row kept the program from ending on a slow disk.
  StoreWindowRect(normalRect_, state);
}

void TfrmMain::StoreWindowRect(const QRect& rect, std::optional<std::int32_t> state) {
  auto dword = [](const char* name, std::int32_t value) {
    return plat::RegistryValueEntry{
        name, plat::RegistryValue::from_dword(static_cast<std::uint32_t>(value))};
  };
  std::vector<plat::RegistryValueEntry> values = {
      dword("Top", rect.top()), dword("Left", rect.left()), dword("Width", rect.width()),
      dword("Height", rect.height())};
  if (state) values.push_back(dword("State", *state));
  std::error_code error;
  if (auto key =
          plat::RegistryKey::create(plat::RegistryRoot::CurrentUser, kSettingsKeyPath, error))
    key->set_many(values, error);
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
  for (QToolButton* b : {spdFirst, spdPrevious, spdGoto, spdNext, spdLast, spdPrint})
    b->setEnabled(enabled);
  // Data Search has no search of its own: the field searches are on the selection's
  // menu. A button that looks usable and does nothing would only puzzle, so it stays off.
  spdDataSearch->setEnabled(false);
  if (Print1 != nullptr) Print1->setEnabled(enabled);
  SetAnalysesEnabled(enabled);
}

void TfrmMain::Warning(const QString& text) {
  WarningBox(this, text);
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

void TfrmMain::Exit1Click() {
  close();
}

std::int32_t TfrmMain::ScrollPosition() const {
  return scrVert->value();
}

}  // namespace tabrix
