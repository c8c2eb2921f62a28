// The analysis forms as a user drives them on samples/customers.ebc: record types,
// redundant data, the searches and plots of the selection popup, the extract list with its
// dialogs and files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <QComboBox>
#include "scripted_user.h"
#include "tabrix/core/code_page_text.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/field_plot.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_plot.h"
#include "tabrix/core/record_commands.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/redundant_data.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/file_dialogs.h"
#include "tabrix/ui/numeric_type_choice.h"
#include "tabrix/ui/tfrm_auto_plot.h"
#include "tabrix/ui/tfrm_copybook_options.h"
#include "tabrix/ui/tfrm_extract_parms.h"
#include "tabrix/ui/tfrm_field_properties.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/tfrm_num_plot_options.h"
#include "tabrix/ui/tfrm_record_types.h"
#include "tabrix/ui/tfrm_redundant_data.h"
#include "temp_home.h"
#include "when_modal.h"
#include "window_controls.h"

namespace tabrix {
namespace {

const std::string kCustomers = std::string(TABRIX_SAMPLES_DIR) + "/customers.ebc";

// A picture of `widget` for a person to look at, when TABRIX_SHOT_DIR names a folder.
void Shoot(QWidget& widget, const char* name) {
  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    widget.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
  }
}

class Analyses : public plat::testkit::TempHomeTest {
 protected:
  Analyses() { user.answer_unscripted_boxes_with_default(); }

  // The main window on the sample, 80-byte records, EBCDIC.
  std::unique_ptr<TfrmMain> StartOnCustomers() {
    TfrmMainOptions options;
    options.showSplash = false;
    auto w = std::make_unique<TfrmMain>(options);
    w->CreateDialogs();
    w->resize(900, 600);
    EXPECT_TRUE(w->OpenFileName(kCustomers));
    w->ApplyRecordLength(80);
    Action(*w, "EBCDIC1")->trigger();
    return w;
  }

  // A second viewer on the same file, for what the core reports without the window.
  static ViewerState CoreState(const TfrmMain& w) {
    ViewerState s;
    EXPECT_TRUE(OpenDataFile(s, kCustomers));
    ChangeRecordLength(s, 80);
    s.SelStart = w.StateView().SelStart;
    s.SelLength = w.StateView().SelLength;
    return s;
  }

  static std::vector<std::string> PaneLines(TfrmMain& w) {
    std::vector<std::string> lines;
    const QTextDocument* doc = w.Results().Edit()->document();
    if (doc->isEmpty()) return lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      lines.push_back(b.text().toStdString());
    return lines;
  }

  static void Select(TfrmMain& w, int start, int length) {
    w.State().SelStart = start;
    w.State().SelLength = length;
    w.DisplayBuffer();
  }

  QString LastBox() const {
    return user.message_boxes().empty() ? QString() : user.message_boxes().back().text;
  }

  plat::testing::ScriptedUser user;
};

TEST_F(Analyses, NothingToAnalyseWithoutAnOpenFile) {
  TfrmMainOptions options;
  options.showSplash = false;
  TfrmMain w(options);
  w.CreateDialogs();
  const auto analyses = {Action(w, "menRecordTypes"),      Action(w, "menRedundant"),
                         Action(w, "ForwardUntilChange1"), Action(w, "BackwardUntilChange1"),
                         Action(w, "FirstOccurence1"),     Action(w, "LastOccurence1"),
                         Action(w, "FieldPlot1"),          Action(w, "NumericPlot1")};
  for (QAction* a : analyses) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  ASSERT_TRUE(w.OpenFileName(kCustomers));
  for (QAction* a : analyses) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  // A failed open leaves nothing open: the analyses go off again.
  EXPECT_FALSE(w.OpenFileName((temp.dir() / "missing.dat").string()));
  for (QAction* a : analyses) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  // The extract list can still be looked at, but not extracted from.
  ExtractField f;
  f.name = "NAME";
  f.length = 4;
  w.ExtractList().Add(f);
  bool extractEnabled = true;
  WhenModal([&] { extractEnabled = Dialog<TfrmExtractParms>(w)->cmdExtract->isEnabled(); });
  Action(w, "ViewFieldList1")->trigger();
  EXPECT_FALSE(extractEnabled);
}

TEST_F(Analyses, RecordTypesListFilterAndFieldErrors) {
  auto w = StartOnCustomers();
  TfrmRecordTypes& d = *Dialog<TfrmRecordTypes>(*w);
  d.show();
  EXPECT_EQ(d.edtOffset->text(), QStringLiteral("0"));
  EXPECT_EQ(d.edtLength->text(), QStringLiteral("1"));
  d.edtLength->clear();
  QTest::keyClicks(d.edtLength, QStringLiteral("x2"));  // digits only
  EXPECT_EQ(d.edtLength->text(), QStringLiteral("2"));

  QStringList seen;
  QObject::connect(d.prgBar, &QProgressBar::valueChanged, &d,
                   [&](int v) { seen << QString::number(v); });
  d.cmdBuildList->click();
  EXPECT_TRUE(d.prgBar->isHidden());
  // The counts from the file itself.
  const std::string bytes = plat::testkit::read_file(kCustomers);
  std::vector<std::string> order;
  std::map<std::string, int> counts;
  for (std::size_t r = 0; r + 80 <= bytes.size(); r += 80) {
    const std::string type = bytes.substr(r, 2);
    if (counts[type]++ == 0) order.push_back(type);
  }
  ASSERT_EQ(d.lstRecordTypes->count(), static_cast<int>(order.size()));
  for (int i = 0; i < d.lstRecordTypes->count(); ++i) {
    const std::string text = QStringToAnsi(d.lstRecordTypes->item(i)->text());
    EXPECT_EQ(text, "'0" + std::string(1, static_cast<char>(order[i][1] - 0xF0 + '0')) +
                        "' occured " + std::to_string(counts[order[i]]) + " times");
    EXPECT_TRUE(d.lstRecordTypes->item(i)->isSelected());
  }
  // The bar moved only when its value changed.
  for (int i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);

  // Deselecting the header and the trailer narrows the browse range to the details.
  d.lstRecordTypes->item(0)->setSelected(false);
  d.lstRecordTypes->item(d.lstRecordTypes->count() - 1)->setSelected(false);
  EXPECT_EQ(w->State().FirstRecord, 2);
  EXPECT_EQ(w->State().LastRecord, 61);
  d.cmdOK->click();
  EXPECT_TRUE(d.isHidden());
  EXPECT_EQ(w->Settings().Store().ReadSettings().settings.RTLength, 2);
  Button(*w, "spdFirst")->click();
  EXPECT_EQ(w->State().CurrentRecord, 2);

  // The field errors, first failing test first.
  const std::pair<const char*, const char*> errors[] = {
      {"80", "The offset you have specified is greater than the current record length"},
      {"79", "Field position exceeds the end of the current record"}};
  for (const auto& [offset, text] : errors) {
    d.show();
    d.edtOffset->setText(QString::fromLatin1(offset));
    d.cmdBuildList->click();
    EXPECT_EQ(LastBox(), QString::fromLatin1(text));
    EXPECT_EQ(user.message_boxes().back().caption, QStringLiteral("Error"));
  }
  d.edtOffset->setText(QStringLiteral("0"));
  d.edtLength->setText(QStringLiteral("0"));
  d.cmdBuildList->click();
  EXPECT_EQ(LastBox(), QStringLiteral("The field length must be greater than zero"));
  d.edtLength->clear();
  d.cmdBuildList->click();  // an empty box: the general error box
  EXPECT_EQ(LastBox(), QStringLiteral("'' is not a valid integer value"));

  // OK with nothing selected removes the table and the filter.
  d.edtLength->setText(QStringLiteral("2"));
  d.cmdBuildList->click();
  for (int i = 0; i < d.lstRecordTypes->count(); ++i) d.lstRecordTypes->item(i)->setSelected(false);
  d.cmdOK->click();
  EXPECT_EQ(d.lstRecordTypes->count(), 0);
  EXPECT_EQ(w->State().TypeCount, 0);
  EXPECT_EQ(w->State().LastRecord, 62);

  // Through the menu, then the picture of the window after it.
  WhenModal([&] {
    d.cmdBuildList->click();
    d.cmdOK->click();
  });
  Action(*w, "menRecordTypes")->trigger();
  EXPECT_EQ(w->State().TypeCount, static_cast<int>(order.size()));
  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->show();
    Select(*w, 0, 2);
    w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_main_record_types.png"));
    d.show();
    d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_record_types.png"));
    d.hide();
  }
}

TEST_F(Analyses, ReportsGoToThePaneExactlyAsTheCoreGivesThem) {
  auto w = StartOnCustomers();
  // Redundant data through its dialog.
  WhenModal([&] {
    Shoot(*Dialog<TfrmRedundantData>(*w), "tfrm_redundant_data.png");
    Dialog<TfrmRedundantData>(*w)->cmdAnalyze->click();
  });
  Action(*w, "menRedundant")->trigger();
  ViewerState core = CoreState(*w);
  DisplaySettings display = w->Settings().Display();
  EXPECT_EQ(PaneLines(*w), RunRedundantDataAnalysis(core, display, {}));
  EXPECT_FALSE(w->Results().Edit()->isHidden());
  EXPECT_TRUE(Dialog<TfrmRedundantData>(*w)->prgBar->isHidden());

  // The field plot of the record type, after a break line.
  Action(*w, "AutoClear1")->trigger();
  Select(*w, 0, 2);
  QStringList progress;
  QObject::connect(Dialog<TfrmAutoPlot>(*w)->prgBar, &QProgressBar::valueChanged, w.get(),
                   [&](int v) { progress << QString::number(v); });
  Action(*w, "FieldPlot1")->trigger();
  core = CoreState(*w);
  EXPECT_EQ(PaneLines(*w), FieldPlot(core, display, {}));
  EXPECT_TRUE(Dialog<TfrmAutoPlot>(*w)->isHidden());
  EXPECT_EQ(Dialog<TfrmAutoPlot>(*w)->labProcess->text(),
            QStringLiteral("Plotting Field. Please Wait"));
  for (int i = 1; i < progress.size(); ++i) EXPECT_NE(progress[i], progress[i - 1]);

  // The numeric plot of the packed balance: preset from the field, then the report.
  Button(*w, "spdNext")->click();  // a detail record
  Select(*w, 30, 5);
  TfrmNumPlotOptions& o = *Dialog<TfrmNumPlotOptions>(*w);
  bool packed = false;
  QString places;
  WhenModal([&] {
    packed = o.radPacked->isChecked();
    places = o.edtDecPlaces->text();
    o.chkAverage->setChecked(false);
    Shoot(o, "tfrm_num_plot_options.png");
    o.cmdOK->click();
  });
  Action(*w, "NumericPlot1")->trigger();
  EXPECT_TRUE(packed);
  EXPECT_EQ(places, QStringLiteral("2"));
  core = CoreState(*w);
  core.SeekRecord(2);
  NumericPlotOptions options;
  options.average = false;
  // The numeric plot's report is Windows-1252 text, shown in the pane as UTF-8.
  std::vector<std::string> numeric =
      NumericPlot(core, options, display, PlatformNumberSeparators(), {});
  for (std::string& line : numeric) line = Utf8FromCodePage(line);
  EXPECT_EQ(PaneLines(*w), numeric);
  EXPECT_FALSE(o.chkAverage->isChecked());  // kept for the next plot

  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->show();
    w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_main_numeric_plot.png"));
  }

  // Cancel runs nothing.
  const auto before = PaneLines(*w);
  WhenModal([&] { o.cmdCancel->click(); });
  Action(*w, "NumericPlot1")->trigger();
  EXPECT_EQ(PaneLines(*w), before);
}

// The reports in the pane and the record types list show the characters of the code page
// chosen: the Greek letters of 875, and 037's cent sign as before.
TEST_F(Analyses, ReportsShowTheCharactersOfTheCodePage) {
  TfrmMainOptions startOptions;
  startOptions.showSplash = false;
  TfrmMain w(startOptions);
  w.CreateDialogs();
  const std::string records("\x41\x8A\x4A\x5A\x41\x8A\x4A\x5A", 8);
  ASSERT_TRUE(w.OpenFileName(temp.write_file("greek.ebc", records).string()));
  w.ApplyRecordLength(4);
  Action(w, "EBCDIC1")->trigger();
  if (!w.Settings().AutoClear()) Action(w, "AutoClear1")->trigger();
  Select(w, 0, 4);
  const struct {
    const char* page;
    QString value;
  } cases[] = {
      {"CodePage875", QString::fromUtf8("'\u0391\u03B1[]'")},
      {"CodePage37", QString::fromUtf8("'..\u00A2!'")},
  };
  for (const auto& c : cases) {
    Action(w, c.page)->trigger();
    Action(w, "FieldPlot1")->trigger();
    ASSERT_GE(w.Results().Lines().size(), 4);
    EXPECT_EQ(w.Results().Lines()[3], c.value + QStringLiteral(" occured 2 times")) << c.page;

    WhenModal([&] { Dialog<TfrmRedundantData>(w)->cmdAnalyze->click(); });
    Action(w, "menRedundant")->trigger();
    ASSERT_GE(w.Results().Lines().size(), 4);
    EXPECT_TRUE(w.Results().Lines()[3].endsWith(
        QStringLiteral(" for     4 bytes always contains ") + c.value))
        << w.Results().Lines()[3].toStdString();

    TfrmRecordTypes& d = *Dialog<TfrmRecordTypes>(w);
    d.edtOffset->setText(QStringLiteral("0"));
    d.edtLength->setText(QStringLiteral("4"));
    d.cmdBuildList->click();
    ASSERT_EQ(d.lstRecordTypes->count(), 1);
    EXPECT_EQ(d.lstRecordTypes->item(0)->text(), c.value + QStringLiteral(" occured 2 times"))
        << c.page;
  }
}

TEST_F(Analyses, SearchesMoveAndSayWhereTheRangeEnds) {
  auto w = StartOnCustomers();
  Select(*w, 0, 2);  // the record type: 01 first
  Action(*w, "ForwardUntilChange1")->trigger();
  EXPECT_EQ(w->State().CurrentRecord, 2);
  Action(*w, "BackwardUntilChange1")->trigger();
  EXPECT_EQ(w->State().CurrentRecord, 1);
  Action(*w, "BackwardUntilChange1")->trigger();
  EXPECT_EQ(LastBox(), QStringLiteral("Reached beginning of file"));
  Button(*w, "spdLast")->click();  // the trailer, 09
  Action(*w, "FirstOccurence1")->trigger();
  EXPECT_EQ(w->State().CurrentRecord, 62);
  EXPECT_EQ(LastBox(), QStringLiteral("Reached end of file"));
  Action(*w, "LastOccurence1")->trigger();
  EXPECT_EQ(w->State().CurrentRecord, 62);
}

TEST_F(Analyses, ExtractListFromSelectionsToFiles) {
  auto w = StartOnCustomers();
  TfrmFieldProperties& p = *Dialog<TfrmFieldProperties>(*w);
  // The first field from a selection, confirmed as the dialog presets it.
  Select(*w, 10, 20);
  QString presetName;
  bool textPreset = false;
  bool numbersHidden = false;
  WhenModal([&] {
    presetName = p.edtName->text();
    textPreset = p.radText->isChecked();
    numbersHidden = p.grpNumParms->isHidden();
    p.edtName->setText(QStringLiteral("NAME"));
    p.cmdOK->click();
  });
  Action(*w, "menExtractAdd")->trigger();
  EXPECT_EQ(presetName, QStringLiteral("Field001"));
  EXPECT_TRUE(textPreset);
  EXPECT_TRUE(numbersHidden);
  // The second as a packed number.
  Select(*w, 30, 5);
  WhenModal([&] {
    p.edtName->setText(QStringLiteral("AMOUNT"));
    p.radNumeric->click();
    p.radPacked->setChecked(true);
    p.edtDecPlaces->setText(QStringLiteral("2"));
    // The boxes show the longest name and offset they take.
    for (const auto& [edit, widest] : {std::pair{p.edtName, QString(30, QLatin1Char('n'))},
                                       std::pair{p.edtOffset, QStringLiteral("32767")}}) {
      EXPECT_LT(edit->fontMetrics().horizontalAdvance(widest), edit->width() - 8)
          << edit->objectName().toStdString();
    }
    if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
      QDir().mkpath(QString::fromLocal8Bit(dir));
      p.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_field_properties.png"));
    }
    p.cmdOK->click();
  });
  Action(*w, "menExtractAdd")->trigger();
  ASSERT_EQ(w->ExtractList().size(), 2u);
  EXPECT_EQ(w->ExtractList()[1].fieldType, 'N');
  EXPECT_EQ(w->ExtractList()[1].numericType, 'P');

  // Save Field List: its dialog, the name proposed beside the data file, "tbx" added.
  const QString listBase = QString::fromStdString((temp.dir() / "fields").string());
  user.answer_save_file(listBase);
  Action(*w, "SaveFieldList1")->trigger();
  const auto& save = user.file_dialogs().back();
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.caption, QStringLiteral("Save Extract Field List"));
  EXPECT_EQ(save.filter, QStringLiteral("Tabrix Extracts (*.tbx)"));
  EXPECT_EQ(save.folder, QString::fromStdString(kCustomers + ".tbx"));
  const std::string text = plat::testkit::read_file(listBase.toStdString() + ".tbx");
  EXPECT_EQ(text.substr(0, 34), "**FIELD**\r\nNAME\r\n10\r\n20\r\nT\r\nB\r\n0\r\n");

  // Load it back: the list as it was, then the Field List dialog.
  const auto saved = w->ExtractList().entries();
  w->ExtractList().Clear();
  user.answer_open_file(listBase + QStringLiteral(".tbx"));
  int rowsShown = 0;
  WhenModal([&] { rowsShown = Dialog<TfrmExtractParms>(*w)->grdFields->rowCount(); });
  Action(*w, "LoadFieldList1")->trigger();
  EXPECT_EQ(user.file_dialogs().back().caption, QStringLiteral("Load Extract Field List"));
  EXPECT_EQ(w->ExtractList().entries(), saved);
  EXPECT_GE(rowsShown, 10);

  // Extract: its save dialog, then the file as the core writes it.
  const std::filesystem::path out = temp.dir() / "out.csv";
  user.answer_save_file(QString::fromStdString(out.string()));
  WhenModal([&] { Dialog<TfrmExtractParms>(*w)->cmdExtract->click(); });
  Action(*w, "ViewFieldList1")->trigger();
  const auto& extract = user.file_dialogs().back();
  EXPECT_EQ(extract.caption, QStringLiteral("Tabrix Extract Destination"));
  EXPECT_EQ(extract.filter,
            QStringLiteral("Text Files (*.txt);;PRN Files (*.prn);;CSV Files (*.csv)"));
  EXPECT_EQ(extract.folder, QString::fromStdString(kCustomers + ".txt"));
  EXPECT_TRUE(Dialog<TfrmAutoPlot>(*w)->isHidden());
  EXPECT_EQ(Dialog<TfrmAutoPlot>(*w)->labProcess->text(),
            QStringLiteral("Creating Extract. Please Wait"));
  const std::string extracted = plat::testkit::read_file(out);
  ViewerState core = CoreState(*w);
  const std::filesystem::path expected = temp.dir() / "expected.csv";
  WriteExtractFile(core, w->ExtractList(), expected, CharacterSet::EBCDIC, {});
  EXPECT_EQ(extracted, plat::testkit::read_file(expected));
  EXPECT_EQ(extracted.substr(0, extracted.find('\n')), "'NAME','AMOUNT'");
  EXPECT_TRUE(user.all_answers_used());
}

TEST_F(Analyses, FieldListRowsFollowTheKeysAndNeverABlankRow) {
  auto w = StartOnCustomers();
  for (const char* name : {"A", "B", "C"}) {
    ExtractField f;
    f.name = name;
    f.length = 1;
    w->ExtractList().Add(f);
  }
  TfrmExtractParms& d = *Dialog<TfrmExtractParms>(*w);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.SelectedEntry(), 0);
  EXPECT_FALSE(d.cmdMoveUp->isEnabled());
  // All ten rows show without scrolling, none cut at the bottom.
  EXPECT_LE(d.grdFields->rowViewportPosition(9) + d.grdFields->rowHeight(9),
            d.grdFields->viewport()->height());
  d.grdFields->setFocus();
  for (int i = 0; i < 5; ++i) QTest::keyClick(d.grdFields, Qt::Key_Down);
  EXPECT_EQ(d.SelectedEntry(), 2);  // the last entry, not a blank row below it
  EXPECT_FALSE(d.cmdMoveDown->isEnabled());
  EXPECT_TRUE(d.cmdMoveUp->isEnabled());
  // A click on a blank row lands on the last entry too.
  const QRect blank = d.grdFields->visualRect(d.grdFields->model()->index(7, 0));
  QTest::mouseClick(d.grdFields->viewport(), Qt::LeftButton, {}, blank.center());
  EXPECT_EQ(d.SelectedEntry(), 2);
  d.cmdMoveUp->click();
  EXPECT_EQ(d.SelectedEntry(), 1);
  EXPECT_EQ(w->ExtractList()[1].name, "C");
  d.cmdMoveDown->click();
  EXPECT_EQ(w->ExtractList()[2].name, "C");
  EXPECT_EQ(d.SelectedEntry(), 2);
  d.cmdDelete->click();  // entry 3 of 3: the new last entry is selected
  ASSERT_EQ(w->ExtractList().size(), 2u);
  EXPECT_EQ(d.SelectedEntry(), 1);
  EXPECT_TRUE(d.grdFields->item(2, 0) == nullptr || d.grdFields->item(2, 0)->text().isEmpty());
  d.cmdDelete->click();
  d.cmdDelete->click();  // the only entry stays
  EXPECT_EQ(w->ExtractList().size(), 1u);

  // Properties on the selected entry, cut to 30 characters.
  WhenModal([&] {
    Dialog<TfrmFieldProperties>(*w)->edtName->setText(QString(40, QLatin1Char('n')));
    Dialog<TfrmFieldProperties>(*w)->cmdOK->click();
  });
  d.cmdProperties->click();
  EXPECT_EQ(w->ExtractList()[0].name, std::string(30, 'n'));
  EXPECT_EQ(d.grdFields->item(0, 0)->text(), QString(30, QLatin1Char('n')));
  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    for (const char* name : {"CUSTNO", "NAME", "BALANCE"}) {
      ExtractField f;
      f.name = name;
      f.offset = 2;
      f.length = 8;
      w->ExtractList().Add(f);
    }
    d.FormShow();
    QDir().mkpath(QString::fromLocal8Bit(dir));
    d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_extract_parms.png"));
  }
  d.hide();
}

TEST_F(Analyses, The257thFieldIsRefusedWithAWarning) {
  auto w = StartOnCustomers();
  for (int i = 0; i < 256; ++i) {
    ExtractField f;
    f.name = "F" + std::to_string(i);
    f.length = 1;
    ASSERT_TRUE(w->ExtractList().Add(f));
  }
  Select(*w, 0, 1);
  bool dialogShown = false;
  // A timer of the window's, not a wait for the next modal dialog: when no dialog opens,
  // a wait would outlive the window and act on the next test's dialog.
  QTimer::singleShot(0, w.get(), [&] {
    dialogShown = Dialog<TfrmFieldProperties>(*w)->isVisible();
    plat::testing::reject_open_modal_dialogs();
  });
  Action(*w, "menExtractAdd")->trigger();
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(LastBox(), QString::fromLatin1(kExtractListFullText));
  EXPECT_EQ(user.message_boxes().back().caption, QStringLiteral("Warning"));
  EXPECT_EQ(w->ExtractList().size(), 256u);
  // A pending timer must not outlive the test: let it run.
  QCoreApplication::processEvents();
}

TEST_F(Analyses, SaveDialogsAddTheChosenFiltersExtension) {
  struct Case {
    const char* typed;
    const char* filter;
    const char* saved;
  };
  const Case cases[] = {{"out", "PRN Files (*.prn)", "out.prn"},
                        {"out", "", "out.txt"},
                        {"out.csv", "Text Files (*.txt)", "out.csv"},
                        {"", "", ""}};  // Cancel
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    user.answer_save_file(QString::fromLatin1(c.typed), QString::fromLatin1(c.filter));
    EXPECT_EQ(AskSaveFileName(nullptr, QStringLiteral("Tabrix Extract Destination"), "x.txt",
                              QStringLiteral("Text Files (*.txt)"), QStringLiteral("txt")),
              c.saved);
  }
}

TEST_F(Analyses, ImportCopybookFillsTheFieldListOrChangesNothing) {
  auto w = StartOnCustomers();
  w->ExtractList().Add({"KEPT", 0, 1, 'T', 'B', 0});
  const std::filesystem::path broken = temp.write_file(
      "broken.cpy", "       01 REC.\n           05 T PIC X OCCURS 5 DEPENDING ON N.\n");
  user.answer_open_file(QString::fromStdString(broken.string()));
  WhenModal([&] { Dialog<TfrmCopybookOptions>(*w)->cmdOK->click(); });
  Action(*w, "ImportCopybook1")->trigger();
  EXPECT_EQ(user.file_dialogs().back().caption, QStringLiteral("Import Copybook"));
  EXPECT_EQ(LastBox(), QStringLiteral("The copybook %1 cannot be imported.\nCopybook line 2, "
                                      "column 32: OCCURS DEPENDING ON is not handled")
                           .arg(QString::fromStdString(broken.string())));
  ASSERT_EQ(w->ExtractList().size(), 1u);
  EXPECT_EQ(w->ExtractList()[0].name, "KEPT");

  const std::filesystem::path good = temp.write_file(
      "good.cpy",
      "       01 REC.\n           05 NAME PIC X(20).\n           05 FILLER PIC X(4).\n"
      "           05 AMOUNT PIC S9(5)V99 COMP-3.\n");
  user.answer_open_file(QString::fromStdString(good.string()));
  int rowsShown = 0;
  WhenModal([&] {
    Dialog<TfrmCopybookOptions>(*w)->edtOffset->setText(QStringLiteral("10"));
    Dialog<TfrmCopybookOptions>(*w)->chkFiller->setChecked(false);
    Dialog<TfrmCopybookOptions>(*w)->cmdOK->click();
    WhenModal([&] { rowsShown = Dialog<TfrmExtractParms>(*w)->grdFields->rowCount(); });
  });
  Action(*w, "ImportCopybook1")->trigger();
  EXPECT_EQ(
      w->ExtractList().entries(),
      (std::vector<ExtractField>{{"NAME", 10, 20, 'T', 'B', 0}, {"AMOUNT", 34, 4, 'N', 'P', 2}}));
  EXPECT_GE(rowsShown, 10);
  const std::vector<std::string> pane = PaneLines(*w);
  ASSERT_FALSE(pane.empty());
  EXPECT_EQ(pane.back(),
            "The layout ends at byte 38 and the record length is 80: the layout is 42 bytes "
            "shorter than the record");
}

// The dialogs' numeric type boxes show every type a field can have and give it back.
TEST_F(Analyses, TheNumericTypeBoxesShowAndGiveEveryType) {
  TfrmFieldProperties properties(nullptr);
  TfrmNumPlotOptions plot(nullptr);
  for (const char code : {'P', 'Z', 'L', 'S', 'E', 'B', 'I'}) {
    SCOPED_TRACE(code);
    properties.Preset({"F", 0, 4, 'N', code, 0});
    EXPECT_EQ(properties.numericType->cboSign->isEnabled(), properties.radZoned->isChecked());
    EXPECT_EQ(properties.numericType->chkSigned->isEnabled(), properties.radBinary->isChecked());
    properties.cmdOKClick();
    EXPECT_EQ(properties.Field().numericType, code);
    plot.Preset({code, 0});
    plot.cmdOKClick();
    EXPECT_EQ(plot.Options().typeCode, code);
  }
  // The user's way to the leading separate sign: Zoned Numeric, then the sign box.
  properties.Preset({"F", 0, 4, 'N', 'P', 0});
  properties.radZoned->click();
  EXPECT_TRUE(properties.numericType->cboSign->isEnabled());
  properties.numericType->cboSign->setCurrentIndex(2);
  properties.cmdOKClick();
  EXPECT_EQ(properties.Field().numericType, 'S');
}

// Cancel and Escape reach the scan's window while it runs: each scan below is stopped at
// its first look, so its results are those of no record, marked as stopped.
TEST_F(Analyses, CancelAndEscapeStopAScanThatRuns) {
  auto w = StartOnCustomers();
  Action(*w, "AutoClear1")->trigger();
  Select(*w, 0, 2);
  const std::int32_t before = w->State().CurrentRecord;
  QTimer::singleShot(0, w.get(), [&] { Dialog<TfrmAutoPlot>(*w)->cmdCancel->click(); });
  Action(*w, "FieldPlot1")->trigger();
  std::vector<std::string> pane = PaneLines(*w);
  ASSERT_FALSE(pane.empty());
  EXPECT_EQ(pane.back(), ScanStoppedText(0));
  EXPECT_EQ(pane[pane.size() - 2], "Total number of records analyzed : 0");
  EXPECT_TRUE(Dialog<TfrmAutoPlot>(*w)->isHidden());
  EXPECT_EQ(w->State().CurrentRecord, before);

  WhenModal([&] {
    QTimer::singleShot(0, w.get(),
                       [&] { QTest::keyClick(Dialog<TfrmRedundantData>(*w), Qt::Key_Escape); });
    Dialog<TfrmRedundantData>(*w)->cmdAnalyze->click();
  });
  Action(*w, "menRedundant")->trigger();
  pane = PaneLines(*w);
  ASSERT_FALSE(pane.empty());
  EXPECT_EQ(pane.back(), ScanStoppedText(0));
  EXPECT_TRUE(Dialog<TfrmRedundantData>(*w)->cmdAnalyze->isEnabled());

  // A full plot afterwards is not stopped.
  Action(*w, "FieldPlot1")->trigger();
  EXPECT_EQ(PaneLines(*w).back().rfind("Total number of records analyzed : ", 0), 0u);

  // A stopped extract writes nothing, and says so.
  w->ExtractList().Add({"NAME", 0, 4, 'T', 'B', 0});
  const std::filesystem::path out = temp.dir() / "stopped.csv";
  user.answer_save_file(QString::fromStdString(out.string()));
  WhenModal([&] {
    QTimer::singleShot(0, w.get(), [&] { Dialog<TfrmAutoPlot>(*w)->cmdCancel->click(); });
    Dialog<TfrmExtractParms>(*w)->cmdExtract->click();
  });
  Action(*w, "ViewFieldList1")->trigger();
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_TRUE(LastBox().startsWith(QStringLiteral("The extract was stopped: ")));
}

}  // namespace
}  // namespace tabrix
