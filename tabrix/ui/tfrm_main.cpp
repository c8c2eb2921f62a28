// TfrmMain: construction, menus, settings, files and history.
#include "tfrm_main.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

#include "ansi_text.h"
#include "convert.h"
#include "dump_surface.h"
#include "general_error_box.h"
#include "help_window.h"
#include "plat/message_box.h"
#include "record_commands.h"
#include "results_lines.h"
#include "tfrm_record_length.h"
#include "tfrm_splash.h"
#include "window_font.h"

namespace tabrix {
namespace {

const QString kTitle = QStringLiteral("Orvane Tabrix V2.0");
constexpr std::array<std::int32_t, 4> kDataWidths = {8, 16, 24, 32};
constexpr std::array<std::int32_t, 3> kHexGaps = {4, 8, 16};
constexpr std::array<std::int32_t, 4> kFontSizes = {8, 10, 12, 14};

template <std::size_t N>
int ItemFor(const std::array<std::int32_t, N>& values, std::int32_t value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return static_cast<int>(i);
  }
  return static_cast<int>(N);  // "&Other"
}

QString Ansi(const std::string& text) {
  return AnsiToQString(text);
}

}  // namespace

TfrmMain::TfrmMain(TfrmMainServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(kTitle);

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
    panel->setFixedWidth(widths[i]);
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

void TfrmMain::BuildToolBar() {
  pnlToolBar = new QWidget(client);
  pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
  pnlToolBar->setAutoFillBackground(true);
  pnlToolBar->setGeometry(0, 0, 4000, 33);
  struct Button {
    QToolButton** member;
    const char* name;
    const char* hint;
    QStyle::StandardPixmap icon;
    const char* caption;
    int x;
  };
  const Button buttons[] = {
      {&spdOpen, "spdOpen", "Open File", QStyle::SP_DialogOpenButton, nullptr, 8},
      {&spdPrint, "spdPrint", "Print Current Display", QStyle::SP_FileIcon, nullptr, 40},
      {&spdDataSearch, "spdDataSearch", "Data Search", QStyle::SP_FileDialogContentsView, nullptr,
       72},
      {&spdFirst, "spdFirst", "First Record", QStyle::SP_MediaSkipBackward, nullptr, 104},
      {&spdPrevious, "spdPrevious", "Previous Record", QStyle::SP_MediaSeekBackward, nullptr, 128},
      {&spdGoto, "spdGoto", "Goto Record", QStyle::SP_ArrowRight, nullptr, 152},
      {&spdNext, "spdNext", "Next Record", QStyle::SP_MediaSeekForward, nullptr, 176},
      {&spdLast, "spdLast", "Last Record", QStyle::SP_MediaSkipForward, nullptr, 200},
      {&spdRecordLength, "spdRecordLength", "Record Length", QStyle::SP_FileDialogDetailedView,
       nullptr, 236},
      {&spdASCII, "spdASCII", "ASCII Character Set", QStyle::SP_CustomBase, "A", 268},
      {&spdEBCDIC, "spdEBCDIC", "EBCDIC Character Set", QStyle::SP_CustomBase, "E", 292},
  };
  for (const Button& b : buttons) {
    auto* button = new QToolButton(pnlToolBar);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setToolTip(QString::fromLatin1(b.hint));
    button->setAutoRaise(true);
    if (b.caption != nullptr) {
      button->setText(QString::fromLatin1(b.caption));
    } else {
      button->setIcon(style()->standardIcon(b.icon));
      button->setText(QString::fromLatin1(b.hint));
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    button->setGeometry(b.x, 4, 25, 25);
    *b.member = button;
  }
  spdPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                     style()->standardIcon(QStyle::SP_FileIcon)));
  spdASCII->setCheckable(true);
  spdEBCDIC->setCheckable(true);
  spdASCII->setChecked(true);
  auto* group = new QButtonGroup(pnlToolBar);
  group->setExclusive(true);
  group->addButton(spdASCII);
  group->addButton(spdEBCDIC);

  connect(spdOpen, &QToolButton::clicked, this, Handler(this, &TfrmMain::Open1Click));
  connect(spdPrint, &QToolButton::clicked, this, Handler(this, &TfrmMain::spdPrintClick));
  connect(spdFirst, &QToolButton::clicked, this, Handler(this, &TfrmMain::spdFirstClick));
  connect(spdPrevious, &QToolButton::clicked, this, Handler(this, &TfrmMain::spdPreviousClick));
  connect(spdGoto, &QToolButton::clicked, this, Handler(this, &TfrmMain::spdGotoClick));
  connect(spdNext, &QToolButton::clicked, this, Handler(this, &TfrmMain::spdNextClick));
  connect(spdLast, &QToolButton::clicked, this, Handler(this, &TfrmMain::spdLastClick));
  connect(spdRecordLength, &QToolButton::clicked, this,
          Handler(this, &TfrmMain::spdRecordLengthClick));
  connect(spdASCII, &QToolButton::clicked, this, Handler(this, &TfrmMain::ASCII1Click));
  connect(spdEBCDIC, &QToolButton::clicked, this, Handler(this, &TfrmMain::EBCDIC1Click));
  SetNavigationEnabled(false);
}

void TfrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto item = [this](QMenu* menu, QAction*& member, const char* name, const char* caption) {
    member = menu->addAction(QString::fromLatin1(caption));
    member->setObjectName(QString::fromLatin1(name));
    return member;
  };
  auto radio = [](QActionGroup* group, QAction* action) {
    action->setCheckable(true);
    group->addAction(action);
  };

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  connect(item(file, Open1, "Open1", "&Open File..."), &QAction::triggered, this,
          Handler(this, &TfrmMain::Open1Click));
  file->addSeparator();
  connect(item(file, PrintSetup1, "PrintSetup1", "Print Set&up..."), &QAction::triggered, this,
          Handler(this, &TfrmMain::PrintSetup1Click));
  // "&Print..." has no action of its own; it is enabled while a file is open.
  item(file, Print1, "Print1", "&Print...");
  file->addSeparator();
  void (TfrmMain::*historyClicks[4])() = {&TfrmMain::History1Click, &TfrmMain::History2Click,
                                          &TfrmMain::History3Click, &TfrmMain::History4Click};
  for (int i = 0; i < 4; ++i) {
    QAction*& entry = HistoryItems[static_cast<std::size_t>(i)];
    entry = file->addAction(QString());
    entry->setObjectName(QStringLiteral("History%1").arg(i + 1));
    connect(entry, &QAction::triggered, this, Handler(this, historyClicks[i]));
  }
  HistorySeparator = file->addSeparator();
  HistorySeparator->setObjectName(QStringLiteral("HistorySeparator"));
  connect(item(file, Exit1, "Exit1", "E&xit"), &QAction::triggered, this,
          Handler(this, &TfrmMain::Exit1Click));

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("View1"));
  item(view, DataDump1, "DataDump1", "Data D&ump")->setShortcut(QKeySequence(Qt::Key_F5));
  connect(DataDump1, &QAction::triggered, this, Handler(this, &TfrmMain::DataDump1Click));
  item(view, LastResultData1, "LastResultData1", "&Analysis Results")
      ->setShortcut(QKeySequence(Qt::Key_F6));
  connect(LastResultData1, &QAction::triggered, this,
          Handler(this, &TfrmMain::LastResultData1Click));
  connect(item(view, ClearAnalysisResults1, "ClearAnalysisResults1", "C&lear Analysis Results"),
          &QAction::triggered, this, Handler(this, &TfrmMain::ClearAnalysisResults1Click));
  view->addSeparator();

  QMenu* charset = view->addMenu(QStringLiteral("&Character Set"));
  charset->setObjectName(QStringLiteral("CharacterSet1"));
  auto* charsetGroup = new QActionGroup(this);
  radio(charsetGroup, item(charset, ASCII1, "ASCII1", "&ASCII"));
  radio(charsetGroup, item(charset, EBCDIC1, "EBCDIC1", "&EBCDIC"));
  ASCII1->setShortcut(QKeySequence(Qt::Key_F2));
  EBCDIC1->setShortcut(QKeySequence(Qt::Key_F3));
  connect(ASCII1, &QAction::triggered, this, Handler(this, &TfrmMain::ASCII1Click));
  connect(EBCDIC1, &QAction::triggered, this, Handler(this, &TfrmMain::EBCDIC1Click));

  QMenu* offsets = view->addMenu(QStringLiteral("&Offsets"));
  offsets->setObjectName(QStringLiteral("Offsets1"));
  auto* typeGroup = new QActionGroup(this);
  radio(typeGroup, item(offsets, Decimal1, "Decimal1", "&Decimal"));
  radio(typeGroup, item(offsets, Hexadecimal1, "Hexadecimal1", "&Hexadecimal"));
  offsets->addSeparator();
  auto* baseGroup = new QActionGroup(this);
  radio(baseGroup, item(offsets, ZeroBased1, "ZeroBased1", "&Zero Based"));
  radio(baseGroup, item(offsets, OneBased1, "OneBased1", "&One Based"));
  connect(Decimal1, &QAction::triggered, this, Handler(this, &TfrmMain::Decimal1Click));
  connect(Hexadecimal1, &QAction::triggered, this, Handler(this, &TfrmMain::Hexadecimal1Click));
  connect(ZeroBased1, &QAction::triggered, this, Handler(this, &TfrmMain::ZeroBased1Click));
  connect(OneBased1, &QAction::triggered, this, Handler(this, &TfrmMain::OneBased1Click));

  QMenu* width = view->addMenu(QStringLiteral("&Data Width"));
  width->setObjectName(QStringLiteral("DataWidth1"));
  auto* widthGroup = new QActionGroup(this);
  const char* widthNames[5] = {"DataWidth8", "DataWidth16", "DataWidth24", "DataWidth32",
                               "DataWidthOther"};
  const char* widthCaptions[5] = {"&8 Bytes", "&16 Bytes", "&24 Bytes", "&32 Bytes", "&Other"};
  for (int i = 0; i < 5; ++i) {
    QAction*& a = DataWidthItems[static_cast<std::size_t>(i)];
    radio(widthGroup, item(width, a, widthNames[i], widthCaptions[i]));
    if (i < 4) {
      connect(a, &QAction::triggered, this, [this, i] {
        RunHandler(this, [&] { SetDataWidth(i, kDataWidths[static_cast<std::size_t>(i)]); });
      });
    } else {
      connect(a, &QAction::triggered, this, Handler(this, &TfrmMain::DataWidthOtherClick));
    }
  }

  QMenu* gap = view->addMenu(QStringLiteral("&Hex Gap Frequency"));
  gap->setObjectName(QStringLiteral("HexGapFrequency1"));
  auto* gapGroup = new QActionGroup(this);
  const char* gapNames[4] = {"HexGap4", "HexGap8", "HexGap16", "HexGapOther"};
  const char* gapCaptions[4] = {"&4 Bytes", "&8 Bytes", "&16 Bytes", "&Other"};
  for (int i = 0; i < 4; ++i) {
    QAction*& a = HexGapItems[static_cast<std::size_t>(i)];
    radio(gapGroup, item(gap, a, gapNames[i], gapCaptions[i]));
    if (i < 3) {
      connect(a, &QAction::triggered, this, [this, i] {
        RunHandler(this, [&] { SetHexGap(i, kHexGaps[static_cast<std::size_t>(i)]); });
      });
    } else {
      connect(a, &QAction::triggered, this, Handler(this, &TfrmMain::HexGapOtherClick));
    }
  }

  QMenu* font = view->addMenu(QStringLiteral("&Font Size"));
  font->setObjectName(QStringLiteral("FontSize1"));
  auto* fontGroup = new QActionGroup(this);
  const char* fontNames[5] = {"FontSize8", "FontSize10", "FontSize12", "FontSize14",
                              "FontSizeOther"};
  const char* fontCaptions[5] = {"&8 Point", "&10 Point", "1&2 Point", "1&4 Point", "&Other"};
  for (int i = 0; i < 5; ++i) {
    QAction*& a = FontSizeItems[static_cast<std::size_t>(i)];
    radio(fontGroup, item(font, a, fontNames[i], fontCaptions[i]));
    if (i < 4) {
      connect(a, &QAction::triggered, this, [this, i] {
        RunHandler(this, [&] { SetFontSize(i, kFontSizes[static_cast<std::size_t>(i)]); });
      });
    } else {
      connect(a, &QAction::triggered, this, Handler(this, &TfrmMain::FontSizeOtherClick));
    }
  }

  QMenu* data = bar->addMenu(QStringLiteral("&Data"));
  data->setObjectName(QStringLiteral("Data1"));
  connect(item(data, menRecordLength, "menRecordLength", "Record &Length..."), &QAction::triggered,
          this, Handler(this, &TfrmMain::menRecordLengthClick));
  item(data, menRecordTypes, "menRecordTypes", "&Record Types...");
  item(data, menRedundant, "menRedundant", "Re&dundant Data...");

  QMenu* extract = bar->addMenu(QStringLiteral("&Extract"));
  extract->setObjectName(QStringLiteral("Extract1"));
  item(extract, ViewFieldList1, "ViewFieldList1", "&Field List...");
  item(extract, LoadFieldList1, "LoadFieldList1", "&Load Field List...");
  item(extract, SaveFieldList1, "SaveFieldList1", "&Save Field List...");

  QMenu* options = bar->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("Options1"));
  QMenu* colors = options->addMenu(QStringLiteral("System &Colors"));
  colors->setObjectName(QStringLiteral("SystemColors1"));
  const char* colorNames[5] = {"Background1", "Heading1", "OffsetsColor1", "HexData1", "CharData1"};
  const char* colorCaptions[5] = {"&Background", "&Heading", "&Offsets", "He&x Data", "&Char Data"};
  for (int i = 0; i < 5; ++i) {
    QAction*& a = ColorItems[static_cast<std::size_t>(i)];
    item(colors, a, colorNames[i], colorCaptions[i]);
    connect(a, &QAction::triggered, this,
            [this, i] { RunHandler(this, [&] { ChooseColorClick(i); }); });
  }
  item(options, AutoOpen1, "AutoOpen1", "&Auto Open")->setCheckable(true);
  item(options, AutoClear1, "AutoClear1", "Auto C&lear")->setCheckable(true);
  connect(AutoOpen1, &QAction::triggered, this, Handler(this, &TfrmMain::AutoOpen1Click));
  connect(AutoClear1, &QAction::triggered, this, Handler(this, &TfrmMain::AutoClear1Click));

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  connect(item(help, HelpTopics1, "HelpTopics1", "&Help Topics..."), &QAction::triggered, this,
          Handler(this, &TfrmMain::HelpTopics1Click));
  help->addSeparator();
  connect(item(help, About1, "About1", "&About"), &QAction::triggered, this,
          Handler(this, &TfrmMain::About1Click));
}

void TfrmMain::BuildPopups() {
  auto item = [](QMenu* menu, QAction*& member, const char* name, const char* caption) {
    member = menu->addAction(QString::fromLatin1(caption));
    member->setObjectName(QString::fromLatin1(name));
    return member;
  };
  popSelection = new QMenu(this);
  popSelection->setObjectName(QStringLiteral("popSelection"));
  item(popSelection, ForwardUntilChange1, "ForwardUntilChange1", "&Forward Until Change");
  item(popSelection, BackwardUntilChange1, "BackwardUntilChange1", "&Backward Until Change");
  popSelection->addSeparator();
  item(popSelection, FirstOccurence1, "FirstOccurence1", "First &Occurence");
  item(popSelection, LastOccurence1, "LastOccurence1", "Las&t Occurence");
  popSelection->addSeparator();
  item(popSelection, FieldPlot1, "FieldPlot1", "Field &Plot");
  item(popSelection, NumericPlot1, "NumericPlot1", "&Numeric Plot");
  popSelection->addSeparator();
  connect(item(popSelection, SetFileOrigin1, "SetFileOrigin1", "&Set File Origin"),
          &QAction::triggered, this, Handler(this, &TfrmMain::SetFileOrigin1Click));
  connect(item(popSelection, ZeroFileOrigin1, "ZeroFileOrigin1", "&Zero File Origin"),
          &QAction::triggered, this, Handler(this, &TfrmMain::ZeroFileOrigin1Click));
  popSelection->addSeparator();
  item(popSelection, menExtractAdd, "menExtractAdd", "&Add To Extract List");

  popNoSelection = new QMenu(this);
  popNoSelection->setObjectName(QStringLiteral("popNoSelection"));
  connect(item(popNoSelection, ZeroFileOrigin2, "ZeroFileOrigin2", "&Zero File Origin"),
          &QAction::triggered, this, Handler(this, &TfrmMain::ZeroFileOrigin1Click));
  PopupMenu = popNoSelection;

  popAnalysis = new QMenu(this);
  popAnalysis->setObjectName(QStringLiteral("popAnalysis"));
  connect(item(popAnalysis, ViewData1, "ViewData1", "View &Data"), &QAction::triggered, this,
          Handler(this, &TfrmMain::ViewData1Click));
  popAnalysis->addSeparator();
  connect(item(popAnalysis, ClearResults1, "ClearResults1", "&Clear Results"), &QAction::triggered,
          this, Handler(this, &TfrmMain::ClearResults1Click));
  popAnalysis->addSeparator();
  connect(item(popAnalysis, PrintResults1, "PrintResults1", "&Print Results"), &QAction::triggered,
          this, Handler(this, &TfrmMain::PrintResults1Click));
}

void TfrmMain::CreateDialogs() {
  frmRecordLength = new TfrmRecordLength(
      this, [this] { return state_.LRECL; }, [this](int lrecl) { ApplyRecordLength(lrecl); });
}

// Program start inside the window's creation.
void TfrmMain::FormCreate() {
  if (services_.showSplash) {
    frmSplash = new TfrmSplash(this);
    frmSplash->exec();
  }
  state_.fileName.clear();
  state_.FileOrigin = 0;
  const SettingsReading reading = settings_.ReadSettings();
  ApplySettings(reading.settings);
  state_.SelStart = -1;
  FormResize();
  if (services_.autoOpen && AutoOpen && !history_[0].empty()) {
    state_.fileName = history_[0];
    OpenDataFile();
  }
}

void TfrmMain::ApplySettings(const TabrixSettings& s) {
  state_.LRECL = s.LRECL;
  display_.DataWidth = s.DataWidth;
  display_.HexGapFreq = s.HexGapFreq;
  display_.FontSize = s.FontSize;
  dataWidthItem_ = ItemFor(kDataWidths, s.DataWidth);
  hexGapItem_ = ItemFor(kHexGaps, s.HexGapFreq);
  fontSizeItem_ = ItemFor(kFontSizes, s.FontSize);
  display_.characterSet = s.CharacterSet == "EBCDIC" ? CharacterSet::EBCDIC : CharacterSet::ASCII;
  AutoOpen = s.AutoOpen != 0;
  AutoClear = s.AutoClear != 0;
  display_.OffsetType = s.OffsetType == "d" ? 'd' : 'x';
  display_.OffsetBase = s.OffsetBase;
  display_.OffsetLabel = OffsetLabelAtStart(s.OffsetBase);
  setGeometry(s.Left, s.Top, s.Width, s.Height);
  normalRect_ = QRect(s.Left, s.Top, s.Width, s.Height);
  state_.RTOffset = s.RTOffset;
  state_.RTLength = s.RTLength;
  state_.FPOffset = s.FPOffset;
  state_.FPLength = s.FPLength;
  if (s.State == 1)
    setWindowState(Qt::WindowMinimized);
  else if (s.State == 2)
    setWindowState(Qt::WindowMaximized);
  history_ = s.history;
  BuildHistoryList();
  display_.HeadingColor = s.HeadingColor;
  display_.OffsetColor = s.OffsetColor;
  display_.HexColor = s.HexColor;
  display_.CharColor = s.CharColor;
  display_.BackColor = s.BackColor;
  client->setFont(WindowFont(display_.FontSize));
  CheckItems();
}

// Puts the radio and check marks where the settings are.
void TfrmMain::CheckItems() {
  const bool ebcdic = display_.characterSet == CharacterSet::EBCDIC;
  ASCII1->setChecked(!ebcdic);
  EBCDIC1->setChecked(ebcdic);
  spdASCII->setChecked(!ebcdic);
  spdEBCDIC->setChecked(ebcdic);
  Decimal1->setChecked(display_.OffsetType == 'd');
  Hexadecimal1->setChecked(display_.OffsetType != 'd');
  OneBased1->setChecked(display_.OffsetBase == 1);
  ZeroBased1->setChecked(display_.OffsetBase != 1);
  DataWidthItems[static_cast<std::size_t>(dataWidthItem_)]->setChecked(true);
  HexGapItems[static_cast<std::size_t>(hexGapItem_)]->setChecked(true);
  FontSizeItems[static_cast<std::size_t>(fontSizeItem_)]->setChecked(true);
  AutoOpen1->setChecked(AutoOpen);
  AutoClear1->setChecked(AutoClear);
}

void TfrmMain::FormDestroy() {
  RememberNormalRect();
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0 &&
      normalGeometry().isValid()) {
    normalRect_ = normalGeometry();
  }
  settings_.WriteInteger("Top", normalRect_.top());
  settings_.WriteInteger("Left", normalRect_.left());
  settings_.WriteInteger("Width", normalRect_.width());
  settings_.WriteInteger("Height", normalRect_.height());
  const Qt::WindowStates ws = windowState();
  settings_.WriteInteger("State", (ws & Qt::WindowMinimized)   ? 1
                                  : (ws & Qt::WindowMaximized) ? 2
                                                               : 0);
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
  for (QToolButton* b :
       {spdFirst, spdPrevious, spdGoto, spdNext, spdLast, spdPrint, spdDataSearch}) {
    b->setEnabled(enabled);
  }
  if (Print1 != nullptr) Print1->setEnabled(enabled);
}

void TfrmMain::Warning(const QString& text) {
  plat::message_box(this, text, QStringLiteral("Warning"), plat::MessageButtons::Ok,
                    plat::MessageIcon::Warning);
}

// --- files ---------------------------------------------------------------------------

void TfrmMain::Open1Click() {
  const QString chosen = services_.ChooseDataFile ? services_.ChooseDataFile(this) : QString();
  if (chosen.isEmpty()) return;
  OpenNamedFile(chosen);
}

bool TfrmMain::OpenNamedFile(const QString& path) {
  // File names are kept as the file system's bytes, so that any name opens again from
  // the history.
  state_.fileName = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
  OpenDataFile();
  return state_.fileOpen;
}

void TfrmMain::OpenDataFile() {
  state_.file.reset();
  state_.fileOpen = false;
  SetNavigationEnabled(false);
  const std::string name = state_.fileName;
  if (!tabrix::OpenDataFile(state_, name)) {
    plat::message_box(this, QStringLiteral("Error Opening File"), QStringLiteral("Error"),
                      plat::MessageButtons::Ok, plat::MessageIcon::Error);
    client->update();
    return;
  }
  Q_EMIT RecordTypesListEmptied();
  RecordOpenedFile(history_, name);
  settings_.WriteHistory(history_);
  BuildHistoryList();
  SetNavigationEnabled(true);
  DisplayBuffer();
}

void TfrmMain::BuildHistoryList() {
  for (int i = 0; i < 4; ++i) {
    QAction* entry = HistoryItems[static_cast<std::size_t>(i)];
    const std::string& name = history_[static_cast<std::size_t>(i)];
    entry->setVisible(!name.empty());
    entry->setText(QFile::decodeName(QByteArray::fromStdString(HistoryCaption(i, name))));
  }
  HistorySeparator->setVisible(!history_[0].empty());
}

void TfrmMain::ChooseHistory(int index) {
  const std::string name = history_[static_cast<std::size_t>(index)];
  if (name.empty()) return;
  state_.fileName = name;
  OpenDataFile();
  if (index == 0 || !state_.fileOpen) return;
  const int changed = MoveChosenEntryToTop(history_, index);
  settings_.WriteHistory(history_, changed);
  BuildHistoryList();
}

void TfrmMain::History1Click() {
  ChooseHistory(0);
}
void TfrmMain::History2Click() {
  ChooseHistory(1);
}
void TfrmMain::History3Click() {
  ChooseHistory(2);
}
void TfrmMain::History4Click() {
  ChooseHistory(3);
}

// --- record moves ----------------------------------------------------------------------

void TfrmMain::spdFirstClick() {
  if (state_.CurrentRecord == state_.FirstRecord) return;
  MoveFirst(state_);
  DisplayBuffer();
}

void TfrmMain::spdPreviousClick() {
  if (state_.CurrentRecord == state_.FirstRecord) return;
  MovePrevious(state_);
  DisplayBuffer();
}

void TfrmMain::spdNextClick() {
  if (state_.CurrentRecord == state_.LastRecord) return;
  MoveNext(state_);
  DisplayBuffer();
}

void TfrmMain::spdLastClick() {
  if (state_.CurrentRecord == state_.LastRecord) return;
  MoveLast(state_);
  DisplayBuffer();
}

void TfrmMain::spdGotoClick() {
  if (!services_.InputQuery) return;
  const auto text = services_.InputQuery(this, QStringLiteral("Goto Record"),
                                         QStringLiteral("Enter the new record number :"),
                                         QString::number(state_.CurrentRecord));
  if (!text) return;
  const auto number = TryStrToInt(QStringToAnsi(*text));
  if (!number) {
    Warning(QStringLiteral("You must enter a valid record number"));
    return;
  }
  if (*number > state_.LastRecord) {
    Warning(QStringLiteral(
        "The record number entered exceeds the size of the current file\n\nSetting the record "
        "position to the final record"));
    spdLastClick();
    return;
  }
  GotoRecord(state_, *number);
  DisplayBuffer();
}

void TfrmMain::menRecordLengthClick() {
  if (frmRecordLength == nullptr) CreateDialogs();
  frmRecordLength->exec();
}

void TfrmMain::spdRecordLengthClick() {
  menRecordLengthClick();
}

void TfrmMain::ApplyRecordLength(int lrecl) {
  settings_.WriteInteger("LRECL", lrecl);
  ChangeRecordLength(state_, lrecl);
  Q_EMIT RecordTypesListEmptied();
  if (state_.fileOpen) DisplayBuffer();
}

void TfrmMain::SetFileOrigin1Click() {
  if (state_.SelStart < 0) return;
  SetFileOrigin(state_);
  DisplayBuffer();
}

void TfrmMain::ZeroFileOrigin1Click() {
  ZeroFileOrigin(state_);
  DisplayBuffer();
}

// --- display settings ------------------------------------------------------------------

void TfrmMain::SetCharacterSet(CharacterSet set) {
  if (display_.characterSet != set) {
    display_.characterSet = set;
    settings_.WriteString("Character Set", CharacterSetName(set));
    CheckItems();
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::ASCII1Click() {
  SetCharacterSet(CharacterSet::ASCII);
}
void TfrmMain::EBCDIC1Click() {
  SetCharacterSet(CharacterSet::EBCDIC);
}

void TfrmMain::Decimal1Click() {
  if (display_.OffsetType != 'd') {
    display_.OffsetType = 'd';
    settings_.WriteString("Offset Type", "d");
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::Hexadecimal1Click() {
  if (display_.OffsetType != 'x') {
    display_.OffsetType = 'x';
    settings_.WriteString("Offset Type", "x");
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::ZeroBased1Click() {
  if (display_.OffsetBase != 0) {
    display_.OffsetBase = 0;
    display_.OffsetLabel = OffsetLabelFromMenu(0);
    settings_.WriteInteger("Offset Base", 0);
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::OneBased1Click() {
  if (display_.OffsetBase != 1) {
    display_.OffsetBase = 1;
    display_.OffsetLabel = OffsetLabelFromMenu(1);
    settings_.WriteInteger("Offset Base", 1);
    DisplayBuffer();
  }
  CheckItems();
}

std::optional<std::int32_t> TfrmMain::AskNumber(const QString& caption, const QString& prompt,
                                                std::int32_t initial, const QString& invalidText) {
  if (!services_.InputQuery) return std::nullopt;
  const auto text = services_.InputQuery(this, caption, prompt, QString::number(initial));
  if (!text) return std::nullopt;
  const auto number = TryStrToInt(QStringToAnsi(*text));
  if (!number) Warning(invalidText);
  return number;
}

void TfrmMain::SetDataWidth(int index, std::int32_t width) {
  dataWidthItem_ = index;
  display_.DataWidth = width;
  settings_.WriteInteger("Data Width", width);
  CheckItems();
  DisplayBuffer();
}

void TfrmMain::DataWidthOtherClick() {
  const auto n =
      AskNumber(QStringLiteral("New Data Width"), QStringLiteral("Enter the new data width :"),
                display_.DataWidth, QStringLiteral("Invalid Data Width"));
  if (!n) {
    CheckItems();
    return;
  }
  SetDataWidth(4, std::clamp(*n, 8, 512));
}

void TfrmMain::SetHexGap(int index, std::int32_t gap) {
  hexGapItem_ = index;
  display_.HexGapFreq = gap;
  settings_.WriteInteger("HEX Gap Freq", gap);
  CheckItems();
  DisplayBuffer();
}

void TfrmMain::HexGapOtherClick() {
  const auto n = AskNumber(QStringLiteral("New Hex Gap Frequency"),
                           QStringLiteral("Enter the hex gap frequency :"), display_.HexGapFreq,
                           QStringLiteral("Invalid hex gap frequency"));
  if (!n) {
    CheckItems();
    return;
  }
  SetHexGap(3, std::clamp(*n, 1, 512));
}

void TfrmMain::SetFontSize(int index, std::int32_t size) {
  fontSizeItem_ = index;
  display_.FontSize = size;
  settings_.WriteInteger("Font Size", size);
  client->setFont(WindowFont(size));
  CheckItems();
  DisplayBuffer();
}

void TfrmMain::FontSizeOtherClick() {
  const auto n = AskNumber(QStringLiteral("New Font Size"), QStringLiteral("Enter the font size :"),
                           display_.FontSize, QStringLiteral("Invalid font size"));
  if (!n) {
    CheckItems();
    return;
  }
  SetFontSize(4, std::clamp(*n, 1, 18));
}

void TfrmMain::ChooseColorClick(int index) {
  std::uint32_t* colors[5] = {&display_.BackColor, &display_.HeadingColor, &display_.OffsetColor,
                              &display_.HexColor, &display_.CharColor};
  const char* names[5] = {"Back Color", "Heading Color", "Offset Color", "Hex Color", "Char Color"};
  if (!services_.ChooseColor) return;
  const auto chosen = services_.ChooseColor(this, ColorFromNumber(*colors[index]));
  if (!chosen) return;
  *colors[index] = NumberFromColor(*chosen);
  settings_.WriteColor(names[index], *colors[index]);
  DisplayBuffer();
}

void TfrmMain::AutoOpen1Click() {
  AutoOpen = !AutoOpen;
  AutoOpen1->setChecked(AutoOpen);
  settings_.WriteInteger("Auto Open", AutoOpen ? 1 : 0);
}

void TfrmMain::AutoClear1Click() {
  AutoClear = !AutoClear;
  AutoClear1->setChecked(AutoClear);
  settings_.WriteInteger("Auto Clear", AutoClear ? 1 : 0);
}

// --- results pane ----------------------------------------------------------------------

void TfrmMain::LastResultData1Click() {
  memDisplay->show();
  memDisplay->raise();
  pnlToolBar->raise();
}

void TfrmMain::DataDump1Click() {
  DisplayBuffer();
}

void TfrmMain::ViewData1Click() {
  memDisplay->hide();
  client->update();
  edtFocusGrab->setFocus();
}

void TfrmMain::ClearAnalysisResults1Click() {
  memDisplay->clear();
}
void TfrmMain::ClearResults1Click() {
  memDisplay->clear();
}

void TfrmMain::AddBreakLine() {
  const int lines = memDisplay->document()->isEmpty() ? 0 : memDisplay->document()->blockCount();
  for (const std::string& line : BreakLines(lines)) memDisplay->appendPlainText(Ansi(line));
}

void TfrmMain::BeginReport() {
  if (AutoClear)
    memDisplay->clear();
  else
    AddBreakLine();
}

void TfrmMain::AppendResultLine(const QString& line) {
  memDisplay->appendPlainText(line);
  LastResultData1Click();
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
