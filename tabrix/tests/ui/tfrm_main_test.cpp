// The main window as a user drives it: start-up settings, opening and browsing, selection,
// menus, boxes, the history, the results pane, printing and the window at exit.
#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "plat/registry.h"
#include "plat/replacement_file.h"
#include "plat/store_notices.h"
#include "scripted_user.h"
#include "tabrix/core/settings.h"
#include "tabrix/ui/dump_painter.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/tfrm_record_length.h"
#include "temp_home.h"
#include "window_controls.h"

namespace tabrix {
namespace {

std::string Sample(const char* name) {
  return std::string(TABRIX_SAMPLES_DIR) + "/" + name;
}

class MainWindow : public plat::testkit::TempHomeTest {
 protected:
  MainWindow() { user.answer_unscripted_boxes_with_default(); }

  plat::testing::ScriptedUser user;

  // `autoOpen` false: a start with a file named on the command line.
  static std::unique_ptr<TfrmMain> Start(bool autoOpen = true) {
    TfrmMainOptions options;
    options.showSplash = false;
    options.autoOpen = autoOpen;
    auto w = std::make_unique<TfrmMain>(options);
    w->CreateDialogs();
    return w;
  }

  QString LastBox() const {
    return user.message_boxes().empty() ? QString() : user.message_boxes().back().text;
  }
  QString LastCaption() const {
    return user.message_boxes().empty() ? QString() : user.message_boxes().back().caption;
  }
  std::size_t SaveDialogs() const {
    return static_cast<std::size_t>(std::count_if(user.file_dialogs().begin(),
                                                  user.file_dialogs().end(),
                                                  [](const auto& d) { return d.save; }));
  }

  static void ClickByte(TfrmMain& w, int column, int screenRow, Qt::KeyboardModifiers mods = {}) {
    const DumpGeometry g = MeasureGeometry(Client(w)->font(), Client(w), w.Settings().Display(), 0);
    const QPoint at(column * g.W() + 2, 33 + screenRow * g.H() + 3);
    QTest::mouseClick(Client(w), Qt::LeftButton, mods, at);
  }

  static QString Panel(TfrmMain& w, int i) { return StatusPanel(w, i)->text(); }

  static plat::RegistryKey Key() {
    std::error_code error;
    return *plat::RegistryKey::create(plat::RegistryRoot::CurrentUser, kSettingsKeyPath, error);
  }
};

TEST_F(MainWindow, FirstStartUsesTheDefaults) {
  auto w = Start();
  EXPECT_EQ(w->geometry(), QRect(50, 50, 550, 350));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvane Tabrix V2.0"));
  EXPECT_TRUE(Action(*w, "DataWidth32")->isChecked());
  EXPECT_TRUE(Action(*w, "HexGap4")->isChecked());
  EXPECT_TRUE(Action(*w, "FontSize8")->isChecked());
  EXPECT_TRUE(Action(*w, "Hexadecimal1")->isChecked());
  EXPECT_TRUE(Action(*w, "OneBased1")->isChecked());
  EXPECT_TRUE(Action(*w, "ASCII1")->isChecked());
  EXPECT_TRUE(Button(*w, "spdASCII")->isChecked());
  for (const char* entry : {"History1", "History2", "History3", "History4"})
    EXPECT_FALSE(Action(*w, entry)->isVisible());
  EXPECT_FALSE(Action(*w, "HistorySeparator")->isVisible());
  for (QToolButton* b : {Button(*w, "spdFirst"), Button(*w, "spdPrevious"), Button(*w, "spdGoto"),
                         Button(*w, "spdNext"), Button(*w, "spdLast"), Button(*w, "spdPrint"),
                         Button(*w, "spdDataSearch")}) {
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_FALSE(Action(*w, "Print1")->isEnabled());
  EXPECT_EQ(Action(*w, "ASCII1")->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(Action(*w, "EBCDIC1")->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(Action(*w, "DataDump1")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(Action(*w, "LastResultData1")->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("edtFocusGrab")));
  EXPECT_TRUE(w->findChild<QScrollBar*>(QStringLiteral("scrVert")));
}

TEST_F(MainWindow, StoredValuesAreAppliedAndBrokenOnesReplaced) {
  SettingsStore store;
  store.WriteDefaultSettings();
  store.WriteInteger("Data Width", 20);
  store.WriteString("Character Set", "EBCDIC");
  store.WriteString("Offset Type", "d");
  store.WriteInteger("Offset Base", 0);
  {
    auto w = Start();
    EXPECT_TRUE(Action(*w, "DataWidthOther")->isChecked());  // "&Other"
    EXPECT_TRUE(Action(*w, "EBCDIC1")->isChecked());
    EXPECT_TRUE(Button(*w, "spdEBCDIC")->isChecked());
    EXPECT_TRUE(Action(*w, "Decimal1")->isChecked());
    EXPECT_TRUE(Action(*w, "ZeroBased1")->isChecked());
    EXPECT_EQ(w->Settings().Display().OffsetLabel, "Offset");
  }
  store.WriteString("Character Set", "Klingon");
  store.WriteString("Data Width", "20");  // mistyped: every default comes back
  auto w = Start();
  EXPECT_TRUE(Action(*w, "ASCII1")->isChecked());
  EXPECT_TRUE(Action(*w, "DataWidth32")->isChecked());
  EXPECT_EQ(Key().get("Character Set")->string, "ASCII");
}

TEST_F(MainWindow, OpensBrowsesAndRendersTheSample) {
  auto w = Start();
  w->resize(760, 420);
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("customers.ebc"))));
  EXPECT_EQ(w->State().BytesRead, 1024);  // the default record length
  EXPECT_EQ(w->State().RecordCount, 4960 / 1024);
  w->ApplyRecordLength(80);
  EXPECT_EQ(Key().get("LRECL")->dword, 80u);
  EXPECT_EQ(w->State().RecordCount, 62);
  EXPECT_TRUE(Button(*w, "spdNext")->isEnabled());
  EXPECT_TRUE(Action(*w, "Print1")->isEnabled());
  EXPECT_FALSE(Button(*w, "spdDataSearch")->isEnabled());  // it has no search of its own
  Action(*w, "EBCDIC1")->trigger();
  EXPECT_EQ(Key().get("Character Set")->string, "EBCDIC");
  EXPECT_TRUE(Button(*w, "spdEBCDIC")->isChecked());
  Button(*w, "spdNext")->click();
  Button(*w, "spdNext")->click();
  EXPECT_EQ(w->State().CurrentRecord, 3);
  EXPECT_EQ(Panel(*w, 0), QStringLiteral("EBCDIC"));
  EXPECT_EQ(Panel(*w, 1), QStringLiteral("Rec: 3"));
  EXPECT_EQ(Panel(*w, 2), QStringLiteral("Len: 80"));
  EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Orvane Tabrix V2.0 - /")));
  Button(*w, "spdLast")->click();
  EXPECT_EQ(w->State().CurrentRecord, 62);
  Button(*w, "spdFirst")->click();
  EXPECT_EQ(w->State().CurrentRecord, 1);
  Button(*w, "spdPrevious")->click();
  EXPECT_EQ(w->State().CurrentRecord, 1);

  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  ClickByte(*w, 3, 1);  // the offset column: ignored
  EXPECT_EQ(w->State().SelStart, -1);
  ClickByte(*w, 79 + 10, 1);                     // character cell of byte 10
  ClickByte(*w, 79 + 29, 1, Qt::ShiftModifier);  // extends to byte 29
  EXPECT_EQ(w->State().SelStart, 10);
  EXPECT_EQ(w->State().SelLength, 20);
  EXPECT_EQ(Panel(*w, 3), QStringLiteral("Byte : B to 1E"));
  EXPECT_EQ(w->PopupMenu(), Named<QMenu>(*w, "popSelection"));
  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_main_customers.png"));
  }

  // Every byte value in ASCII, 16 to a row: low bytes keep their cell.
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("sample.bin"))));
  Action(*w, "ASCII1")->trigger();
  Action(*w, "DataWidth16")->trigger();
  Action(*w, "ZeroBased1")->trigger();
  w->ApplyRecordLength(1024);
  VerticalScrollBar(*w)->setValue(9);
  EXPECT_EQ(w->State().SelStart, 10);  // the selection stays across files and moves
  if (const char* dir = std::getenv("TABRIX_SHOT_DIR")) {
    w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tfrm_main_sample_ascii.png"));
  }
}

TEST_F(MainWindow, KeysSelectSingleBytesAndThePanelFollows) {
  auto w = Start();
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("customers.ebc"))));
  w->ApplyRecordLength(70);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  QTest::keyClick(FocusGrab(*w), Qt::Key_Down);
  EXPECT_EQ(w->State().SelStart, 31);
  QTest::keyClick(FocusGrab(*w), Qt::Key_Down);
  EXPECT_EQ(w->State().SelStart, 63);
  QTest::keyClick(FocusGrab(*w), Qt::Key_Down);  // 63 + 32 is beyond the 70 bytes
  EXPECT_EQ(w->State().SelStart, 63);
  QTest::keyClick(FocusGrab(*w), Qt::Key_End);
  EXPECT_EQ(w->State().SelStart, 69);
  QTest::keyClick(FocusGrab(*w), Qt::Key_Right);
  EXPECT_EQ(w->State().SelStart, 69);
  QTest::keyClick(FocusGrab(*w), Qt::Key_Home);
  QTest::keyClick(FocusGrab(*w), Qt::Key_Left);
  EXPECT_EQ(w->State().SelStart, 0);
  EXPECT_EQ(w->State().SelLength, 1);
  EXPECT_EQ(Panel(*w, 3), QStringLiteral("Byte : 1"));
  QTest::keyClicks(FocusGrab(*w), QStringLiteral("xy"));
  EXPECT_TRUE(FocusGrab(*w)->text().isEmpty());

  // The function keys reach the menus while the hidden edit has the focus.
  QTest::keyClick(FocusGrab(*w), Qt::Key_F3);
  EXPECT_EQ(w->Settings().Display().characterSet, CharacterSet::EBCDIC);
  QTest::keyClick(FocusGrab(*w), Qt::Key_F2);
  EXPECT_EQ(w->Settings().Display().characterSet, CharacterSet::ASCII);
  QTest::keyClick(FocusGrab(*w), Qt::Key_F6);
  EXPECT_FALSE(w->Results().Edit()->isHidden());
  QTest::keyClick(w->Results().Edit(), Qt::Key_F5);
  EXPECT_TRUE(w->Results().Edit()->isHidden());

  Action(*w, "Decimal1")->trigger();
  Action(*w, "OneBased1")->trigger();  // already one-based: nothing changes, the label stays
  Action(*w, "ZeroBased1")->trigger();
  Action(*w, "OneBased1")->trigger();
  QTest::keyClick(FocusGrab(*w), Qt::Key_Right);
  EXPECT_EQ(Panel(*w, 3), QStringLiteral(" Byte  : 2"));
  EXPECT_EQ(Key().get("Offset Type")->string, "d");
}

TEST_F(MainWindow, GotoWarnsAndClamps) {
  auto w = Start();
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("customers.ebc"))));
  w->ApplyRecordLength(80);
  for (const auto& answer :
       {std::optional<QString>(QStringLiteral("abc")), std::optional<QString>(QStringLiteral("0")),
        std::optional<QString>(QStringLiteral("63")), std::optional<QString>(QStringLiteral("7")),
        std::optional<QString>()})
    user.answer_input(answer);
  Button(*w, "spdGoto")->click();
  EXPECT_EQ(LastBox(), QStringLiteral("You must enter a valid record number"));
  EXPECT_EQ(LastCaption(), QStringLiteral("Warning"));
  Button(*w, "spdGoto")->click();
  EXPECT_EQ(w->State().CurrentRecord, 1);
  Button(*w, "spdGoto")->click();
  EXPECT_EQ(LastBox(),
            QStringLiteral(
                "The record number entered exceeds the size of the current file\n\nSetting the "
                "record position to the final record"));
  EXPECT_EQ(w->State().CurrentRecord, 62);
  Button(*w, "spdGoto")->click();
  EXPECT_EQ(w->State().CurrentRecord, 7);
  Button(*w, "spdGoto")->click();  // Cancel
  EXPECT_EQ(w->State().CurrentRecord, 7);
  EXPECT_EQ(user.inputs().front().caption, QStringLiteral("Goto Record"));
}

TEST_F(MainWindow, RecordLengthDialogTakesDigitsOnly) {
  auto w = Start();
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("customers.ebc"))));
  TfrmRecordLength& dialog = *Dialog<TfrmRecordLength>(*w);
  auto run = [&](const QString& keys, bool clear) {
    QTimer::singleShot(0, &dialog, [&] {
      if (clear) dialog.edtLRECL->clear();
      QTest::keyClicks(dialog.edtLRECL, keys);
      dialog.cmdOK->click();
      if (dialog.isVisible()) dialog.cmdCancel->click();
    });
    Button(*w, "spdRecordLength")->click();
  };
  run(QStringLiteral("8a0"), true);
  EXPECT_EQ(w->State().LRECL, 80);
  run(QStringLiteral("0"), true);
  EXPECT_EQ(w->State().LRECL, 80);
  run(QString(), true);  // empty: the conversion fails, the general error box says so
  EXPECT_EQ(LastBox(), QStringLiteral("'' is not a valid integer value"));
  EXPECT_EQ(LastCaption(), QStringLiteral("Error"));
  EXPECT_EQ(w->State().LRECL, 80);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change record length"));
}

TEST_F(MainWindow, HistoryOrderAndChoosingAnEntry) {
  auto w = Start();
  std::map<std::string, QString> paths;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    paths[name] = QString::fromStdString(temp.write_file(name, "0123456789").string());
    ASSERT_TRUE(w->OpenNamedFile(paths[name]));
  }
  auto names = [&] {
    std::string order;
    for (const auto& h : w->Settings().HistoryEntries())
      order += std::filesystem::path(h).filename().string();
    return order;
  };
  EXPECT_EQ(names(), "EDCB");
  w->OpenNamedFile(paths["C"]);
  EXPECT_EQ(names(), "EDCB");
  EXPECT_TRUE(Action(*w, "History3")->isVisible());
  EXPECT_EQ(Action(*w, "History3")->text(), QStringLiteral("&3 ") + paths["C"]);
  Action(*w, "History3")->trigger();
  EXPECT_EQ(names(), "CEDB");
  EXPECT_EQ(Action(*w, "History1")->text(), QStringLiteral("&1 ") + paths["C"]);
  EXPECT_TRUE(Action(*w, "HistorySeparator")->isVisible());
  EXPECT_EQ(std::filesystem::path(Key().get("History2")->string).filename(), "E");

  // A vanished file: the error box, and the order stays.
  std::filesystem::remove(paths["D"].toStdString());
  Action(*w, "History3")->trigger();
  EXPECT_EQ(LastBox(), QStringLiteral("Error Opening File\nNo such file or directory"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvane Tabrix V2.0"));
  EXPECT_TRUE(Panel(*w, 1).isEmpty());
  EXPECT_EQ(names(), "CEDB");
  EXPECT_FALSE(Button(*w, "spdNext")->isEnabled());
}

TEST_F(MainWindow, AnyFileNameOpensAgainFromTheHistory) {
  auto w = Start();
  const QString path = QString::fromStdString(
      temp.write_file("d\xC3\xA4ten \xE2\x82\xAC.bin", "0123456789").string());
  ASSERT_TRUE(w->OpenNamedFile(path));
  EXPECT_TRUE(w->windowTitle().endsWith(QString::fromUtf8("d\xC3\xA4ten \xE2\x82\xAC.bin")));
  EXPECT_TRUE(
      Action(*w, "History1")->text().endsWith(QString::fromUtf8("d\xC3\xA4ten \xE2\x82\xAC.bin")));
  Action(*w, "History1")->trigger();
  EXPECT_TRUE(w->State().fileOpen);

  // A name that is not UTF-8, as the command line gives it.
  const std::string latin = temp.write_file("lat\xe9n.dat", "0123456789").string();
  ASSERT_TRUE(w->OpenFileName(latin));
  EXPECT_EQ(w->Settings().HistoryEntries()[0], latin);
  Action(*w, "History2")->trigger();  // the entries change places twice
  Action(*w, "History2")->trigger();
  EXPECT_EQ(w->State().fileName, latin);
  EXPECT_TRUE(w->State().fileOpen);
  EXPECT_TRUE(user.message_boxes().empty());
}

TEST_F(MainWindow, HelpTopicsShowsTheHelpPages) {
  auto w = Start();
  Action(*w, "HelpTopics1")->trigger();
  auto* help = w->findChild<QTextBrowser*>(QStringLiteral("HelpWindow"));
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Set File Origin")));
}

TEST_F(MainWindow, ResultsPaneBreakLinesAndAutoClear) {
  auto w = Start();
  w->Results().BeginReport();
  w->Results().AppendLine(QStringLiteral("first"));
  w->Results().BeginReport();
  w->Results().AppendLine(QStringLiteral("second"));
  EXPECT_EQ(
      w->Results().Edit()->toPlainText(),
      QStringLiteral("first\n \n") + QString(80, QLatin1Char('-')) + QStringLiteral("\n \nsecond"));
  EXPECT_FALSE(w->Results().Edit()->isHidden());
  Action(*w, "AutoClear1")->trigger();
  EXPECT_EQ(Key().get("Auto Clear")->dword, 1u);
  w->Results().BeginReport();
  w->Results().AppendLine(QStringLiteral("third"));
  EXPECT_EQ(w->Results().Edit()->toPlainText(), QStringLiteral("third"));
  Action(*w, "ViewData1")->trigger();
  EXPECT_TRUE(w->Results().Edit()->isHidden());
  Action(*w, "LastResultData1")->trigger();
  EXPECT_FALSE(w->Results().Edit()->isHidden());
  Action(*w, "ClearResults1")->trigger();
  EXPECT_TRUE(w->Results().Edit()->document()->isEmpty());
}

TEST_F(MainWindow, OtherValuesClampOrWarn) {
  auto w = Start();
  for (const char* answer : {"wide", "1000", "0", "99"})
    user.answer_input(QString::fromLatin1(answer));
  Action(*w, "DataWidthOther")->trigger();
  EXPECT_EQ(LastBox(), QStringLiteral("Invalid Data Width"));
  EXPECT_EQ(w->Settings().Display().DataWidth, 32);
  EXPECT_TRUE(Action(*w, "DataWidth32")->isChecked());
  Action(*w, "DataWidthOther")->trigger();
  EXPECT_EQ(w->Settings().Display().DataWidth, 512);
  EXPECT_EQ(Key().get("Data Width")->dword, 512u);
  Action(*w, "HexGapOther")->trigger();
  EXPECT_EQ(w->Settings().Display().HexGapFreq, 1);
  Action(*w, "FontSizeOther")->trigger();
  EXPECT_EQ(w->Settings().Display().FontSize, 18);
  std::vector<QString> captions;
  for (const auto& input : user.inputs()) captions.push_back(input.caption);
  EXPECT_EQ(captions,
            (std::vector<QString>{
                QStringLiteral("New Data Width"), QStringLiteral("New Data Width"),
                QStringLiteral("New Hex Gap Frequency"), QStringLiteral("New Font Size")}));
  user.answer_color(QColor(0x12, 0x34, 0x56));
  Action(*w, "Background1")->trigger();
  EXPECT_EQ(Key().get("Back Color")->dword, 0x563412u);
}

TEST_F(MainWindow, ClosingMaximisedStoresStateAndTheNormalRectangle) {
  {
    auto w = Start();
    w->setGeometry(70, 80, 600, 400);
    w->showMaximized();
    // Closed only once the window has taken the maximised size.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->isMaximized() && w->geometry().size() != QSize(600, 400); }));
  }
  EXPECT_EQ(Key().get("State")->dword, 2u);
  EXPECT_EQ(Key().get("Left")->dword, 70u);
  EXPECT_EQ(Key().get("Top")->dword, 80u);
  EXPECT_EQ(Key().get("Width")->dword, 600u);
  EXPECT_EQ(Key().get("Height")->dword, 400u);
}

TEST_F(MainWindow, AutoOpenReopensTheMostRecentFile) {
  const QString path =
      QString::fromStdString(temp.write_file("data.bin", std::string(300, 'x')).string());
  {
    auto w = Start();
    w->OpenNamedFile(path);
    Action(*w, "AutoOpen1")->trigger();
  }
  {
    auto w = Start();
    EXPECT_TRUE(w->State().fileOpen);
    EXPECT_TRUE(Action(*w, "AutoOpen1")->isChecked());
  }

  // A file named on the command line is opened instead: History1 is not opened first,
  // so a vanished History1 gives no error box before the named file shows.
  std::filesystem::remove(path.toStdString());
  auto w = Start(false);
  EXPECT_FALSE(w->State().fileOpen);
  EXPECT_TRUE(Action(*w, "AutoOpen1")->isChecked());
  EXPECT_TRUE(user.message_boxes().empty());
}

TEST_F(MainWindow, PrintingWithoutAPrinterAsksOnceForAPdfFile) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  auto w = Start();
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("customers.ebc"))));
  w->ApplyRecordLength(80);
  QString pdfFile = QString::fromStdString((temp.dir() / "dump.pdf").string());
  user.answer_save_file(pdfFile);
  Button(*w, "spdPrint")->click();
  EXPECT_EQ(SaveDialogs(), 1u);
  EXPECT_GT(std::filesystem::file_size(pdfFile.toStdString()), 500u);

  user.answer_save_file(QString());  // Cancel: nothing printed, no second question
  Button(*w, "spdPrint")->click();
  EXPECT_EQ(SaveDialogs(), 2u);

  w->Results().AppendLine(QStringLiteral("a report line"));
  pdfFile = QString::fromStdString((temp.dir() / "results.pdf").string());
  user.answer_save_file(pdfFile);
  Action(*w, "PrintResults1")->trigger();
  EXPECT_EQ(SaveDialogs(), 3u);
  EXPECT_TRUE(std::filesystem::exists(pdfFile.toStdString()));

  // A job that cannot start says so, for the results pane and for the dump.
  pdfFile = QString::fromStdString((temp.dir() / "no such folder" / "out.pdf").string());
  for (const bool pane : {true, false}) {
    if (!pane) Action(*w, "DataDump1")->trigger();
    ASSERT_EQ(!w->Results().Edit()->isHidden(), pane);
    user.answer_save_file(pdfFile);
    const std::size_t before = user.message_boxes().size();
    Button(*w, "spdPrint")->click();
    ASSERT_EQ(user.message_boxes().size(), before + 1);
    EXPECT_EQ(LastCaption(), QStringLiteral("Error"));
    EXPECT_TRUE(LastBox().contains(pdfFile)) << LastBox().toStdString();
  }
  EXPECT_TRUE(user.all_answers_used());
}

}  // namespace
}  // namespace tabrix

namespace tabrix {
namespace {

TEST_F(MainWindow, StoredRectanglesTheScreenCannotHoldAreFittedAndStored) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const std::int32_t huge = 0x7fffffff;
  const std::int32_t cases[][4] = {// left, top, width, height
                                   {50, 50, huge, huge},
                                   {100000, 100000, 550, 350},
                                   {50, huge, 550, 350},
                                   {-100000, 50, 550, 350}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2] << " " << c[3]);
    SettingsStore store;
    store.WriteDefaultSettings();
    store.WriteInteger("Left", c[0]);
    store.WriteInteger("Top", c[1]);
    store.WriteInteger("Width", c[2]);
    store.WriteInteger("Height", c[3]);
    auto w = Start();
    EXPECT_TRUE(screen.contains(w->geometry()))
        << w->geometry().x() << "," << w->geometry().y() << " " << w->geometry().width() << "x"
        << w->geometry().height();
    EXPECT_EQ(static_cast<int>(*Key().get_dword("Left")), w->geometry().left());
    EXPECT_EQ(static_cast<int>(*Key().get_dword("Top")), w->geometry().top());
    EXPECT_EQ(static_cast<int>(*Key().get_dword("Width")), w->geometry().width());
    EXPECT_EQ(static_cast<int>(*Key().get_dword("Height")), w->geometry().height());
  }
}

TEST_F(MainWindow, StatusPanelsGrowToTheirText) {
  const std::filesystem::path big = temp.dir() / "big.dat";
  std::filesystem::resize_file(temp.write_file("big.dat", ""), 25501368);
  auto w = Start();
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(big.string())));
  w->ApplyRecordLength(1);
  Button(*w, "spdLast")->click();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  EXPECT_EQ(Panel(*w, 1), QStringLiteral("Rec: 25501368"));
  const int minimum[5] = {50, 70, 70, 120, 50};
  for (int i = 0; i < 5; ++i) {
    QLabel* panel = StatusPanel(*w, i);
    EXPECT_GE(panel->width(), minimum[i]) << i;
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
        << panel->text().toStdString();
  }
}

}  // namespace
}  // namespace tabrix

namespace tabrix {
namespace {

TEST_F(MainWindow, ASettingThatCannotBeWrittenIsShownInABox) {
  plat::report_store_problems_in_message_boxes();
  auto w = Start();
  const std::size_t before = user.message_boxes().size();
  {
    const plat::ScopedReplacementFaults full({.fail_write_at = 1});
    Button(*w, "spdEBCDIC")->click();  // the "E" button on a full disk
  }
  ASSERT_GT(user.message_boxes().size(), before);
  const QString text = user.message_boxes().back().text;
  EXPECT_TRUE(text.contains(QStringLiteral("HKEY_CURRENT_USER.reg"))) << text.toStdString();
  EXPECT_EQ(w->Settings().Display().characterSet, CharacterSet::EBCDIC);  // the program goes on
}

}  // namespace
}  // namespace tabrix

namespace tabrix {
namespace {

TEST_F(MainWindow, RefusalsSayWhyOnASecondLine) {
  const std::filesystem::path fifo = temp.dir() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path huge = temp.write_file("huge.dat", "");
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 31);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {temp.dir() / "missing.dat", "No such file or directory"},
      {fifo, "not a regular file"},  // refused without blocking
      {temp.dir(), "not a regular file"},
      {huge, "files of 2 GB or more cannot be opened"},
  };
  auto w = Start();
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("customers.ebc"))));
    EXPECT_FALSE(w->OpenFileName(path.string()));
    EXPECT_EQ(LastBox(), QStringLiteral("Error Opening File\n") + QString::fromLatin1(reason));
    EXPECT_EQ(LastCaption(), QStringLiteral("Error"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvane Tabrix V2.0"));
    EXPECT_FALSE(Button(*w, "spdNext")->isEnabled());
  }
}

TEST_F(MainWindow, AnEmptyFileIsWhatTheTitleAndStatusBarDescribe) {
  auto w = Start();
  ASSERT_TRUE(w->OpenNamedFile(QString::fromStdString(Sample("customers.ebc"))));
  w->ApplyRecordLength(50);
  EXPECT_EQ(Panel(*w, 2), QStringLiteral("Len: 50"));
  const std::filesystem::path empty = temp.write_file("empty.dat", "");
  ASSERT_TRUE(w->OpenFileName(empty.string()));
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("/empty.dat")));
  EXPECT_EQ(Panel(*w, 1), QStringLiteral("Rec: 0"));
  EXPECT_EQ(Panel(*w, 2), QStringLiteral("Len: 0"));
}

TEST_F(MainWindow, TheEbcdicCodePageIsChosenStoredAndShown) {
  auto w = Start();
  const std::filesystem::path data = temp.write_file("cp.dat", std::string("\x4A\x5A\x9F", 3));
  ASSERT_TRUE(w->OpenFileName(data.string()));
  Action(*w, "EBCDIC1")->trigger();
  QAction* german = w->findChild<QAction*>(QStringLiteral("CodePage1141"));
  ASSERT_NE(german, nullptr);
  german->trigger();
  EXPECT_TRUE(german->isChecked());
  EXPECT_EQ(Key().get("EBCDIC Code Page")->dword, 1141u);
  EXPECT_EQ(w->Settings().Display().characterSet, CharacterSet::Ebcdic(1141));
  // The character column of the dump's first row, as the painter draws it.
  const DumpGeometry g =
      MeasureGeometry(Client(*w)->font(), Client(*w), w->Settings().Display(), 3);
  EXPECT_EQ(
      g.Row(1, w->State().RecordBuffer.data(), 1, 'x', w->Settings().Display().characterSet, false)
          .chars.substr(0, 3),
      "\xC4\xDC\x80");
  // ASCII keeps the code page for the next EBCDIC, and a new start reads it back.
  Action(*w, "ASCII1")->trigger();
  Action(*w, "EBCDIC1")->trigger();
  EXPECT_EQ(w->Settings().Display().characterSet, CharacterSet::Ebcdic(1141));
  w.reset();
  auto again = Start();
  EXPECT_EQ(again->Settings().Display().characterSet, CharacterSet::Ebcdic(1141));
  EXPECT_TRUE(again->findChild<QAction*>(QStringLiteral("CodePage1141"))->isChecked());
}

}  // namespace
}  // namespace tabrix
