// TfrmMain: the tool bar, the main menu and the popup menus, and the marks that follow
// the settings.
#include <functional>
#include <utility>

#include <QActionGroup>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

#include "tabrix/core/ebcdic_table.h"
#include "tabrix/core/field_search.h"
#include "tabrix/core/record_commands.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/results_pane.h"
#include "tabrix/ui/tfrm_main.h"

namespace tabrix {
namespace {

// A menu item named `name`, running `handler` (when there is one) through the general
// error box.
QAction* AddItem(QWidget* owner, QMenu* menu, const char* name, const char* caption,
                 std::function<void()> handler = {}) {
  QAction* action = menu->addAction(QString::fromLatin1(caption));
  action->setObjectName(QString::fromLatin1(name));
  if (handler) {
    QObject::connect(action, &QAction::triggered, owner,
                     [owner, handler = std::move(handler)] { RunHandler(owner, handler); });
  }
  return action;
}

QAction* AddRadio(QActionGroup* group, QAction* action) {
  action->setCheckable(true);
  group->addAction(action);
  return action;
}

QMenu* AddMenu(QMenu* parent, const char* name, const char* caption) {
  QMenu* menu = parent->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

void CheckPair(const std::array<QAction*, 2>& pair, bool second) {
  pair[0]->setChecked(!second);
  pair[1]->setChecked(second);
}

}  // namespace

void TfrmMain::BuildToolBar() {
  pnlToolBar = new QWidget(client);
  pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
  pnlToolBar->setAutoFillBackground(true);
  pnlToolBar->setGeometry(0, 0, 4000, 33);
  struct Button {
    const char* name;
    const char* hint;
    QStyle::StandardPixmap icon;
    const char* caption;  // a letter instead of the icon
    int x;
    bool needsFile;
    std::function<void()> click;
    QToolButton** keep;
  };
  QToolButton* spdPrint = nullptr;
  const Button buttons[] = {
      {"spdOpen", "Open File", QStyle::SP_DialogOpenButton, nullptr, 8, false,
       [this] { Open1Click(); }, nullptr},
      {"spdPrint", "Print Current Display", QStyle::SP_FileIcon, nullptr, 40, true,
       [this] { spdPrintClick(); }, &spdPrint},
      {"spdDataSearch",
       "Data Search",
       QStyle::SP_FileDialogContentsView,
       nullptr,
       72,
       false,
       {},
       &spdDataSearch},
      {"spdFirst", "First Record", QStyle::SP_MediaSkipBackward, nullptr, 104, true,
       [this] { MoveRecord(MoveFirst, false); }, nullptr},
      {"spdPrevious", "Previous Record", QStyle::SP_MediaSeekBackward, nullptr, 128, true,
       [this] { MoveRecord(MovePrevious, false); }, nullptr},
      {"spdGoto", "Goto Record", QStyle::SP_ArrowRight, nullptr, 152, true,
       [this] { spdGotoClick(); }, nullptr},
      {"spdNext", "Next Record", QStyle::SP_MediaSeekForward, nullptr, 176, true,
       [this] { MoveRecord(MoveNext, true); }, nullptr},
      {"spdLast", "Last Record", QStyle::SP_MediaSkipForward, nullptr, 200, true,
       [this] { MoveRecord(MoveLast, true); }, nullptr},
      {"spdRecordLength", "Record Length", QStyle::SP_FileDialogDetailedView, nullptr, 236, false,
       [this] { menRecordLengthClick(); }, nullptr},
      {"spdASCII", "ASCII Character Set", QStyle::SP_CustomBase, "A", 268, false,
       [this] { SetCharacterSet(CharacterSet::Kind::Ascii); }, &characterSetButtons_[0]},
      {"spdEBCDIC", "EBCDIC Character Set", QStyle::SP_CustomBase, "E", 292, false,
       [this] { SetCharacterSet(CharacterSet::Kind::Ebcdic); }, &characterSetButtons_[1]},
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
    if (b.needsFile) navigationButtons_.push_back(button);
    if (b.keep != nullptr) *b.keep = button;
    if (b.click) {
      connect(button, &QToolButton::clicked, this,
              [this, click = b.click] { RunHandler(this, click); });
    }
  }
  spdPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                     style()->standardIcon(QStyle::SP_FileIcon)));
  for (QToolButton* b : characterSetButtons_) b->setCheckable(true);
  characterSetButtons_[0]->setChecked(true);
  auto* group = new QButtonGroup(pnlToolBar);
  group->setExclusive(true);
  for (QToolButton* b : characterSetButtons_) group->addButton(b);
  SetNavigationEnabled(false);
}

void TfrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto menu = [bar](const char* name, const char* caption) {
    QMenu* m = bar->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  auto item = [this](QMenu* m, const char* name, const char* caption,
                     std::function<void()> handler = {}) {
    return AddItem(this, m, name, caption, std::move(handler));
  };

  QMenu* file = menu("File1", "&File");
  item(file, "Open1", "&Open File...", [this] { Open1Click(); });
  file->addSeparator();
  item(file, "PrintSetup1", "Print Set&up...", [this] { printer_.PrintSetup(); });
  // "&Print..." has no action of its own; it is enabled while a file is open.
  Print1 = item(file, "Print1", "&Print...");
  file->addSeparator();
  for (int i = 0; i < 4; ++i) {
    QAction* entry = file->addAction(QString());
    entry->setObjectName(QStringLiteral("History%1").arg(i + 1));
    connect(entry, &QAction::triggered, this,
            [this, i] { RunHandler(this, [&] { ChooseHistory(i); }); });
    HistoryItems[static_cast<std::size_t>(i)] = entry;
  }
  HistorySeparator = file->addSeparator();
  HistorySeparator->setObjectName(QStringLiteral("HistorySeparator"));
  item(file, "Exit1", "E&xit", [this] { close(); });

  QMenu* view = menu("View1", "&View");
  item(view, "DataDump1", "Data D&ump", [this] {
    DisplayBuffer();
  })->setShortcut(QKeySequence(Qt::Key_F5));
  item(view, "LastResultData1", "&Analysis Results", [this] {
    results_->Show();
  })->setShortcut(QKeySequence(Qt::Key_F6));
  item(view, "ClearAnalysisResults1", "C&lear Analysis Results", [this] { results_->Clear(); });
  view->addSeparator();

  QMenu* charset = AddMenu(view, "CharacterSet1", "&Character Set");
  auto* charsetGroup = new QActionGroup(this);
  characterSetItems_ = {
      AddRadio(charsetGroup, item(charset, "ASCII1", "&ASCII",
                                  [this] { SetCharacterSet(CharacterSet::Kind::Ascii); })),
      AddRadio(charsetGroup, item(charset, "EBCDIC1", "&EBCDIC",
                                  [this] { SetCharacterSet(CharacterSet::Kind::Ebcdic); }))};
  characterSetItems_[0]->setShortcut(QKeySequence(Qt::Key_F2));
  characterSetItems_[1]->setShortcut(QKeySequence(Qt::Key_F3));

  QMenu* offsets = AddMenu(view, "Offsets1", "&Offsets");
  auto* typeGroup = new QActionGroup(this);
  offsetTypeItems_ = {
      AddRadio(typeGroup, item(offsets, "Decimal1", "&Decimal", [this] { SetOffsetType('d'); })),
      AddRadio(typeGroup,
               item(offsets, "Hexadecimal1", "&Hexadecimal", [this] { SetOffsetType('x'); }))};
  offsets->addSeparator();
  auto* baseGroup = new QActionGroup(this);
  offsetBaseItems_ = {
      AddRadio(baseGroup, item(offsets, "ZeroBased1", "&Zero Based", [this] { SetOffsetBase(0); })),
      AddRadio(baseGroup, item(offsets, "OneBased1", "&One Based", [this] { SetOffsetBase(1); }))};

  BuildValueMenus(view);

  QMenu* data = menu("Data1", "&Data");
  item(data, "menRecordLength", "Record &Length...", [this] { menRecordLengthClick(); });
  analysisItems_.push_back(
      item(data, "menRecordTypes", "&Record Types...", [this] { menRecordTypesClick(); }));
  analysisItems_.push_back(
      item(data, "menRedundant", "Re&dundant Data...", [this] { menRedundantClick(); }));

  QMenu* extract = menu("Extract1", "&Extract");
  item(extract, "ViewFieldList1", "&Field List...", [this] { ViewFieldList1Click(); });
  item(extract, "LoadFieldList1", "&Load Field List...", [this] { LoadFieldList1Click(); });
  item(extract, "ImportCopybook1", "&Import Copybook...", [this] { ImportCopybook1Click(); });
  item(extract, "SaveFieldList1", "&Save Field List...", [this] { SaveFieldList1Click(); });

  QMenu* options = menu("Options1", "&Options");
  QMenu* colors = AddMenu(options, "SystemColors1", "System &Colors");
  const char* colorNames[5] = {"Background1", "Heading1", "OffsetsColor1", "HexData1", "CharData1"};
  const char* colorCaptions[5] = {"&Background", "&Heading", "&Offsets", "He&x Data", "&Char Data"};
  for (int i = 0; i < 5; ++i) {
    item(colors, colorNames[i], colorCaptions[i],
         [this, i] { ChooseColor(static_cast<DumpColor>(i)); });
  }
  QMenu* codePages = AddMenu(options, "EbcdicCodePage1", "EBCDIC Code &Page");
  auto* codePageGroup = new QActionGroup(this);
  for (const EbcdicCodePage& page : EbcdicCodePages()) {
    QAction* a = codePages->addAction(QString::fromLatin1(page.name));
    a->setObjectName(QStringLiteral("CodePage%1").arg(page.number));
    AddRadio(codePageGroup, a);
    codePageItems_.push_back(a);
    const std::int32_t number = page.number;
    connect(a, &QAction::triggered, this,
            [this, number] { RunHandler(this, [&] { ChooseEbcdicCodePage(number); }); });
  }
  autoItems_ = {item(options, "AutoOpen1", "&Auto Open", [this] { AutoOpen1Click(); }),
                item(options, "AutoClear1", "Auto C&lear", [this] { AutoClear1Click(); })};
  for (QAction* a : autoItems_) a->setCheckable(true);

  QMenu* help = menu("Help1", "&Help");
  item(help, "HelpTopics1", "&Help Topics...", [this] { HelpTopics1Click(); });
  help->addSeparator();
  item(help, "About1", "&About", [this] { About1Click(); });
}

void TfrmMain::BuildPopups() {
  auto item = [this](QMenu* m, const char* name, const char* caption,
                     std::function<void()> handler) {
    return AddItem(this, m, name, caption, std::move(handler));
  };
  auto analysis = [this, &item](QMenu* m, const char* name, const char* caption,
                                std::function<void()> handler) {
    analysisItems_.push_back(item(m, name, caption, std::move(handler)));
  };
  popSelection = new QMenu(this);
  popSelection->setObjectName(QStringLiteral("popSelection"));
  analysis(popSelection, "ForwardUntilChange1", "&Forward Until Change",
           [this] { Search(ForwardUntilChange); });
  analysis(popSelection, "BackwardUntilChange1", "&Backward Until Change",
           [this] { Search(BackwardUntilChange); });
  popSelection->addSeparator();
  analysis(popSelection, "FirstOccurence1", "First &Occurence", [this] { Search(FirstOccurence); });
  analysis(popSelection, "LastOccurence1", "Las&t Occurence", [this] { Search(LastOccurence); });
  popSelection->addSeparator();
  analysis(popSelection, "FieldPlot1", "Field &Plot", [this] { FieldPlot1Click(); });
  analysis(popSelection, "NumericPlot1", "&Numeric Plot", [this] { NumericPlot1Click(); });
  popSelection->addSeparator();
  analysis(popSelection, "SetFileOrigin1", "&Set File Origin", [this] { SetFileOrigin1Click(); });
  analysis(popSelection, "ZeroFileOrigin1", "&Zero File Origin",
           [this] { ZeroFileOrigin1Click(); });
  popSelection->addSeparator();
  item(popSelection, "menExtractAdd", "&Add To Extract List", [this] { menExtractAddClick(); });

  popNoSelection = new QMenu(this);
  popNoSelection->setObjectName(QStringLiteral("popNoSelection"));
  analysis(popNoSelection, "ZeroFileOrigin2", "&Zero File Origin",
           [this] { ZeroFileOrigin1Click(); });
  popupMenu_ = popNoSelection;

  popAnalysis = new QMenu(this);
  popAnalysis->setObjectName(QStringLiteral("popAnalysis"));
  item(popAnalysis, "ViewData1", "View &Data", [this] { ShowDump(); });
  popAnalysis->addSeparator();
  item(popAnalysis, "ClearResults1", "&Clear Results", [this] { results_->Clear(); });
  popAnalysis->addSeparator();
  item(popAnalysis, "PrintResults1", "&Print Results", [this] { spdPrintClick(); });
}

// Puts the radio and check marks where the settings are.
void TfrmMain::CheckItems() {
  const DisplaySettings& display = settings_.Display();
  const bool ebcdic = display.characterSet.IsEbcdic();
  CheckPair(characterSetItems_, ebcdic);
  characterSetButtons_[0]->setChecked(!ebcdic);
  characterSetButtons_[1]->setChecked(ebcdic);
  CheckPair(offsetTypeItems_, display.OffsetType != 'd');
  CheckPair(offsetBaseItems_, display.OffsetBase == 1);
  for (std::size_t m = 0; m < valueItems_.size(); ++m)
    valueItems_[m][static_cast<std::size_t>(valueItem_[m])]->setChecked(true);
  autoItems_[0]->setChecked(settings_.AutoOpen());
  autoItems_[1]->setChecked(settings_.AutoClear());
  const std::vector<EbcdicCodePage>& pages = EbcdicCodePages();
  for (std::size_t i = 0; i < pages.size() && i < codePageItems_.size(); ++i)
    codePageItems_[i]->setChecked(pages[i].number == display.characterSet.ebcdicCodePage);
}

}  // namespace tabrix
