// TfrmMain: the tool bar, the main menu and the popup menus.
#include <QActionGroup>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

#include "tabrix/core/ebcdic_table.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/menu_values.h"
#include "tabrix/ui/tfrm_main.h"

namespace tabrix {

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
  connect(item(data, menRecordTypes, "menRecordTypes", "&Record Types..."), &QAction::triggered,
          this, Handler(this, &TfrmMain::menRecordTypesClick));
  connect(item(data, menRedundant, "menRedundant", "Re&dundant Data..."), &QAction::triggered, this,
          Handler(this, &TfrmMain::menRedundantClick));

  QMenu* extract = bar->addMenu(QStringLiteral("&Extract"));
  extract->setObjectName(QStringLiteral("Extract1"));
  connect(item(extract, ViewFieldList1, "ViewFieldList1", "&Field List..."), &QAction::triggered,
          this, Handler(this, &TfrmMain::ViewFieldList1Click));
  connect(item(extract, LoadFieldList1, "LoadFieldList1", "&Load Field List..."),
          &QAction::triggered, this, Handler(this, &TfrmMain::LoadFieldList1Click));
  connect(item(extract, ImportCopybook1, "ImportCopybook1", "&Import Copybook..."),
          &QAction::triggered, this, Handler(this, &TfrmMain::ImportCopybook1Click));
  connect(item(extract, SaveFieldList1, "SaveFieldList1", "&Save Field List..."),
          &QAction::triggered, this, Handler(this, &TfrmMain::SaveFieldList1Click));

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
  QMenu* codePages = options->addMenu(QStringLiteral("EBCDIC Code &Page"));
  codePages->setObjectName(QStringLiteral("EbcdicCodePage1"));
  auto* codePageGroup = new QActionGroup(this);
  for (const EbcdicCodePage& page : EbcdicCodePages()) {
    QAction* a = codePages->addAction(QString::fromLatin1(page.name));
    a->setObjectName(QStringLiteral("CodePage%1").arg(page.number));
    radio(codePageGroup, a);
    CodePageItems.push_back(a);
    const std::int32_t number = page.number;
    connect(a, &QAction::triggered, this,
            [this, number] { RunHandler(this, [&] { ChooseEbcdicCodePage(number); }); });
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
  auto wired = [this](QMenu* menu, QAction*& member, const char* name, const char* caption,
                      void (TfrmMain::*handler)()) {
    member = menu->addAction(QString::fromLatin1(caption));
    member->setObjectName(QString::fromLatin1(name));
    connect(member, &QAction::triggered, this, Handler(this, handler));
  };
  wired(popSelection, ForwardUntilChange1, "ForwardUntilChange1", "&Forward Until Change",
        &TfrmMain::ForwardUntilChange1Click);
  wired(popSelection, BackwardUntilChange1, "BackwardUntilChange1", "&Backward Until Change",
        &TfrmMain::BackwardUntilChange1Click);
  popSelection->addSeparator();
  wired(popSelection, FirstOccurence1, "FirstOccurence1", "First &Occurence",
        &TfrmMain::FirstOccurence1Click);
  wired(popSelection, LastOccurence1, "LastOccurence1", "Las&t Occurence",
        &TfrmMain::LastOccurence1Click);
  popSelection->addSeparator();
  wired(popSelection, FieldPlot1, "FieldPlot1", "Field &Plot", &TfrmMain::FieldPlot1Click);
  wired(popSelection, NumericPlot1, "NumericPlot1", "&Numeric Plot", &TfrmMain::NumericPlot1Click);
  popSelection->addSeparator();
  connect(item(popSelection, SetFileOrigin1, "SetFileOrigin1", "&Set File Origin"),
          &QAction::triggered, this, Handler(this, &TfrmMain::SetFileOrigin1Click));
  connect(item(popSelection, ZeroFileOrigin1, "ZeroFileOrigin1", "&Zero File Origin"),
          &QAction::triggered, this, Handler(this, &TfrmMain::ZeroFileOrigin1Click));
  popSelection->addSeparator();
  wired(popSelection, menExtractAdd, "menExtractAdd", "&Add To Extract List",
        &TfrmMain::menExtractAddClick);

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

}  // namespace tabrix
