// The application on the offscreen platform: start-up with its switch and shell entry,
// documents through the frame, the save question, Save As, Close and Edit as Text and the
// settings between runs.
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <map>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "octiva/framework/doc_template.h"
#include "octiva/tests/next_dialog.h"
#include "octiva/tests/piece_file_fixtures.h"
#include "octiva/ui/byte_values_dock.h"
#include "octiva/ui/child_frame.h"
#include "octiva/ui/command_ids.h"
#include "octiva/ui/hex_wnd.h"
#include "octiva/ui/main_frame.h"
#include "octiva/ui/octiva_app.h"
#include "octiva/ui/octiva_doc.h"
#include "octiva/ui/octiva_view.h"
#include "octiva/ui/shell_entry.h"
#include "octiva/ui/update_hints.h"
#include "plat/file_name_qt.h"
#include "plat/registry.h"
#include "scripted_user.h"

namespace octiva {

using plat::testing::ScriptedUser;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

namespace {

class OctivaAppTest : public TempHomeTest {
 protected:
  std::unique_ptr<COctivaApp> start(const QStringList& arguments, bool expect = true) {
    auto app = std::make_unique<COctivaApp>();
    EXPECT_EQ(app->InitInstance(arguments, QStringLiteral("/opt/octiva/bin/octiva")), expect);
    if (CMainFrame* frame = expect ? app->MainFrame() : nullptr) {
      frame->resize(900, 600);
      // Accelerators work in the active window only.
      frame->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    return app;
  }
  QString file(const char* name, const std::vector<std::uint8_t>& bytes) {
    return QString::fromStdString(temp.write_file(name, as_string(bytes)).string());
  }
  static COctivaDoc* active_doc(COctivaApp& app) {
    COctivaView* view = app.MainFrame()->ActiveView();
    return view ? view->GetOctivaDoc() : nullptr;
  }
  static QStringList menu_labels(CMainFrame* frame) {
    QStringList labels;
    for (QAction* popup : frame->menuBar()->actions()) {
      labels << popup->text();
      for (QAction* item : popup->menu()->actions())
        labels << (item->isSeparator() ? QStringLiteral("-") : QStringLiteral("  ") + item->text());
    }
    return labels;
  }

  ScriptedUser user;
};

TEST_F(OctivaAppTest, UninstallSwitchAsksAndRemovesOnlyTheShellEntries) {
  start({});  // writes the entries
  OctivaSettings settings;
  settings.fixed_columns = 8;
  ASSERT_TRUE(settings.save());
  ASSERT_TRUE(plat::RegistryKey::open(plat::RegistryRoot::ClassesRoot, shell_command_key));

  user.answer_message(plat::MessageAnswer::No);
  start({QStringLiteral("/UNINSTALL")}, false);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Do you want to uninstall Octiva 2.0?")}));
  EXPECT_TRUE(plat::RegistryKey::open(plat::RegistryRoot::ClassesRoot, shell_command_key));

  user.answer_message(plat::MessageAnswer::Yes);
  user.answer_message(plat::MessageAnswer::Ok);
  start({QStringLiteral("/uninstall")}, false);
  EXPECT_EQ(
      user.message_texts(),
      (std::vector<QString>{
          QStringLiteral("Do you want to uninstall Octiva 2.0?"),
          QStringLiteral("Do you want to uninstall Octiva 2.0?"),
          QStringLiteral("To finish uninstall, please remove OCTIVA.* files from your disk.")}));
  EXPECT_FALSE(plat::RegistryKey::open(plat::RegistryRoot::ClassesRoot, shell_verb_key));
  EXPECT_FALSE(plat::RegistryKey::open(plat::RegistryRoot::LocalMachine, uninstall_key));
  OctivaSettings kept;
  kept.load();
  EXPECT_EQ(kept.fixed_columns, 8) << "the user's settings stay";
}

TEST_F(OctivaAppTest, EveryStartWritesTheShellVerbAndTheUninstallEntry) {
  auto app = start({});
  auto command = plat::RegistryKey::open(plat::RegistryRoot::ClassesRoot, shell_command_key);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->get("")->string, "\"/opt/octiva/bin/octiva\" \"%1\"");
  auto entry = plat::RegistryKey::open(plat::RegistryRoot::LocalMachine, uninstall_key);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->get("DisplayName")->string, "Octiva v2.0");
  EXPECT_EQ(entry->get("UninstallString")->string, "/opt/octiva/bin/octiva /uninstall");
  EXPECT_EQ(uninstall_command("/opt/my tools/octiva"), "\"/opt/my tools/octiva\" /uninstall");
}

TEST_F(OctivaAppTest, MenusSwitchBetweenTheTwoSetsAndSaveFollowsTheModifiedFlag) {
  auto app = start({});
  CMainFrame* frame = app->MainFrame();
  EXPECT_EQ(menu_labels(frame),
            (QStringList{"&File", "  &Open...\tCtrl+O", "-", "  P&rint Setup...", "-",
                         "  Recent File", "-", "  E&xit", "&View", "  &Status Bar", "&Help",
                         "  &Help Topics", "-", "  &About Octiva..."}));
  const QString path = file("a.bin", counting_bytes(300));
  ASSERT_TRUE(app->OpenDocumentFile(path));
  const QStringList labels = menu_labels(frame);
  EXPECT_EQ(labels.mid(0, 16),
            (QStringList{"&File", "  &Open...\tCtrl+O", "-", "  &Close", "  &Save\tCtrl+S",
                         "  Save &As...", "-", "  Close and Edit as &Text...\tCtrl+T", "-",
                         "  &Print...\tCtrl+P", "  Print Pre&view", "  Page Set&up...", "-",
                         "  &1 " + path, "-", "  E&xit"}));
  EXPECT_TRUE(labels.contains(QStringLiteral("  &Font..")));
  EXPECT_TRUE(labels.contains(QStringLiteral("  &Arrange Icons")));
  EXPECT_FALSE(frame->CommandAction(cmd::ID_FILE_SAVE)->isEnabled());
  EXPECT_FALSE(frame->CommandAction(cmd::ID_EDIT_COPY)->isEnabled()) << "not handled yet";

  CHexWnd* hex = frame->ActiveView()->HexWnd();
  QTest::keyClicks(hex, QStringLiteral("ab"));
  EXPECT_TRUE(active_doc(*app)->IsModified());
  frame->RefreshCommands();
  EXPECT_TRUE(frame->CommandAction(cmd::ID_FILE_SAVE)->isEnabled());
  EXPECT_EQ(frame->Pane(cmd::ID_INDICATOR_OFFSET)->text(), QStringLiteral("Ofs 1  0x1"));
  QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);  // accelerator
  EXPECT_FALSE(active_doc(*app)->IsModified());
  auto saved = counting_bytes(300);
  saved[0] = 0xAB;
  EXPECT_EQ(read_file(path.toStdString()), as_string(saved));
}

// The keys work on the state at the moment they are pressed, not on the state the menus
// last showed: a selection made with the keyboard, and text another program put on the
// clipboard, are there for the next key without any menu opened in between.
TEST_F(OctivaAppTest, KeysActOnTheSelectionAndClipboardOfTheMomentWithoutAMenuOpened) {
  auto app = start({});
  std::vector<std::uint8_t> bytes(64, 'x');
  std::copy_n("ABCD", 4, bytes.begin());
  const QString path = file("a.bin", bytes);
  ASSERT_TRUE(app->OpenDocumentFile(path));
  CMainFrame* frame = app->MainFrame();
  CHexWnd* hex = frame->ActiveView()->HexWnd();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  for (int nibble = 0; nibble < 4; ++nibble) QTest::keyClick(hex, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(hex->GetSelection(), (std::pair<std::int32_t, std::int32_t>{0, 2}));
  QTest::keyClick(hex, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("Octiva binary data")),
            QByteArray("\x02\x00\x00\x00"
                       "AB",
                       6))
      << "Ctrl+C copies the selection just made";
  QGuiApplication::clipboard()->setText(QStringLiteral("other"));
  QTest::keyClick(hex, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("AB")) << "Ctrl+Insert too";

  user.answer_message(plat::MessageAnswer::Cancel);
  QTest::keyClick(hex, Qt::Key_Delete);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Delete 2 bytes at 0x0 - 0 ?")}))
      << "Delete asks about the selection just made";

  // Another program's text, pasted at the caret with each of the two keys.
  QTest::keyClick(hex, Qt::Key_Home, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
  QTest::keyClick(hex, Qt::Key_V, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText(QStringLiteral("zw"));
  QTest::keyClick(hex, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(hex, Qt::Key_S, Qt::ControlModifier);
  std::copy_n("xyzw", 4, bytes.begin());
  EXPECT_EQ(read_file(path.toStdString()), as_string(bytes));
}

TEST_F(OctivaAppTest, ClosingAModifiedDocumentAsksAndCanBeCancelled) {
  auto app = start({});
  const QString path = file("b.bin", std::vector<std::uint8_t>(10, 0));
  ASSERT_TRUE(app->OpenDocumentFile(path));
  QTest::keyClicks(app->MainFrame()->ActiveView()->HexWnd(), QStringLiteral("1"));
  user.answer_message(plat::MessageAnswer::Cancel);
  app->OnCommand(cmd::ID_FILE_CLOSE);
  EXPECT_EQ(user.message_texts(), (std::vector<QString>{QStringLiteral("Save changes to b.bin?")}));
  EXPECT_EQ(user.message_boxes()[0].buttons, plat::MessageButtons::YesNoCancel);
  EXPECT_EQ(app->DocTemplate()->Documents().size(), 1u);
  user.answer_message(plat::MessageAnswer::No);
  app->OnCommand(cmd::ID_FILE_CLOSE);
  EXPECT_TRUE(app->DocTemplate()->Documents().empty());
  EXPECT_EQ(read_file(path.toStdString()), std::string(10, '\0')) << "No discards the change";
  QCoreApplication::processEvents();
  EXPECT_TRUE(app->MainFrame()->MdiArea()->subWindowList().isEmpty());
}

TEST_F(OctivaAppTest, SaveAsCopiesAndTheDocumentGoesOnWithTheCopy) {
  auto app = start({});
  auto bytes = counting_bytes(70000);
  const QString path = file("c.bin", bytes);
  ASSERT_TRUE(app->OpenDocumentFile(path));
  COctivaDoc* doc = active_doc(*app);
  doc->GetFile()->Seek(5, CFile::begin);
  doc->GetFile()->DeleteBytes(2);
  doc->SetModifiedFlag();
  const QString next_file_name = QString::fromStdString((temp.dir() / "copy.bin").string());
  user.answer_save_file(next_file_name);
  app->OnCommand(cmd::ID_FILE_SAVE_AS);
  EXPECT_TRUE(user.message_boxes().empty());
  bytes.erase(bytes.begin() + 5, bytes.begin() + 7);
  EXPECT_EQ(read_file(next_file_name.toStdString()), as_string(bytes));
  EXPECT_EQ(read_file(path.toStdString()), as_string(counting_bytes(70000)))
      << "the original stays";
  EXPECT_EQ(doc->GetPathName(), next_file_name);
  EXPECT_EQ(doc->GetFile()->Pieces().size(), 1u);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(app->MainFrame()->ActiveView()->HexWnd()->Layout().data_length, 69998);
}

// Save As drops the old piece file before it opens the copy; a failed open shows its box
// with the views still on screen, so they must have let go of the freed file by then.
TEST_F(OctivaAppTest, ViewsLetGoOfThePieceFileWithTheContents) {
  auto app = start({});
  ASSERT_TRUE(app->OpenDocumentFile(file("d.bin", counting_bytes(100))));
  COctivaDoc* doc = active_doc(*app);
  CHexWnd* hex = app->MainFrame()->ActiveView()->HexWnd();
  ASSERT_EQ(hex->DataSource(), doc->GetFile());
  doc->DeleteContents();
  EXPECT_EQ(hex->DataSource(), nullptr);
  hex->repaint();  // paints the background only
  QTest::keyClicks(hex, QStringLiteral("41"));
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(OctivaAppTest, AFileWithoutWritePermissionOpensReadOnly) {
  auto app = start({});
  const QString path = file("ro.bin", std::vector<std::uint8_t>(10, 0));
  ::chmod(path.toLocal8Bit().constData(), 0444);
  ASSERT_TRUE(app->OpenDocumentFile(path));
  EXPECT_TRUE(active_doc(*app)->GetFile()->IsReadOnly() || ::geteuid() == 0);
  user.answer_message(plat::MessageAnswer::Ok);
  QTest::keyClicks(app->MainFrame()->ActiveView()->HexWnd(), QStringLiteral("1"));
  EXPECT_EQ(user.message_texts(), (std::vector<QString>{QStringLiteral("The data is read only")}));
}

TEST_F(OctivaAppTest, AFileThatCannotOpenEndsAStartWithItsMessage) {
  const QString missing = QString::fromStdString((temp.dir() / "missing.bin").string());
  user.answer_message(plat::MessageAnswer::Ok);
  auto app = start({missing}, false);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{missing + QStringLiteral(" was not found.")}));
}

TEST_F(OctivaAppTest, StartingWithTwoPathsOpensTheFirst) {
  const QString first = file("1.bin", counting_bytes(10));
  const QString second = file("2.bin", counting_bytes(20));
  auto app = start({first, second});
  ASSERT_EQ(app->DocTemplate()->Documents().size(), 1u);
  EXPECT_EQ(active_doc(*app)->GetPathName(), first);
}

TEST_F(OctivaAppTest, CloseAndEditAsTextAsksClosesAndStartsTheEditorWithAnArgumentVector) {
  auto app = start({});
  const QString path = file("name with blanks; rm x.bin", std::vector<std::uint8_t>(10, 0));
  ASSERT_TRUE(app->OpenDocumentFile(path));
  QTest::keyClicks(app->MainFrame()->ActiveView()->HexWnd(), QStringLiteral("7"));
  user.answer_message(plat::MessageAnswer::Yes);
  user.answer_start(true);
  QTest::keyClick(app->MainFrame(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(user.message_boxes().size(), 1u);
  EXPECT_TRUE(app->DocTemplate()->Documents().empty());
  ASSERT_EQ(user.programs().size(), 1u);
  EXPECT_EQ(user.programs()[0].program, QStringLiteral("xdg-open"));
  EXPECT_EQ(user.programs()[0].arguments, QStringList{path});
  EXPECT_EQ(read_file(path.toStdString())[0], '\x70');
}

TEST_F(OctivaAppTest, CancelAtTheSaveQuestionKeepsTheDocumentAndStillStartsTheEditor) {
  auto app = start({});
  const QString path = file("keep.bin", std::vector<std::uint8_t>(10, 0));
  ASSERT_TRUE(app->OpenDocumentFile(path));
  QTest::keyClicks(app->MainFrame()->ActiveView()->HexWnd(), QStringLiteral("7"));
  user.answer_message(plat::MessageAnswer::Cancel);
  user.answer_start(true);
  app->OnCommand(cmd::ID_FILE_CLOSE_AND_EDIT);
  EXPECT_EQ(app->DocTemplate()->Documents().size(), 1u);
  EXPECT_TRUE(active_doc(*app)->IsModified()) << "the edit stays";
  ASSERT_EQ(user.programs().size(), 1u);
  EXPECT_EQ(user.programs()[0].arguments, QStringList{path});
}

TEST_F(OctivaAppTest, AnEditorThatDoesNotStartIsReported) {
  auto app = start({});
  const QString path = file("e.bin", std::vector<std::uint8_t>(4, 0));
  ASSERT_TRUE(app->OpenDocumentFile(path));
  app->Settings().text_editor = "no-such-editor";
  user.answer_start(false, QStringLiteral("No such file or directory"));
  user.answer_message(plat::MessageAnswer::Ok);
  app->OnCommand(cmd::ID_FILE_CLOSE_AND_EDIT);
  ASSERT_EQ(user.programs().size(), 1u);
  EXPECT_EQ(user.message_texts(), (std::vector<QString>{QStringLiteral("\"no-such-editor\" %1\r\n"
                                                                       "No such file or directory")
                                                            .arg(path)}));
}

TEST_F(OctivaAppTest, PrintSetupWorksOnOneApplicationPrinterThatKeepsTheChoice) {
  auto app = start({});
  QAction* setup = app->MainFrame()->CommandAction(cmd::ID_FILE_PRINT_SETUP);
  ASSERT_NE(setup, nullptr) << "menu 128 offers Print Setup";
  EXPECT_EQ(setup->text(), QStringLiteral("P&rint Setup..."));
  EXPECT_TRUE(setup->isEnabled());
  std::vector<QPageLayout::Orientation> setup_orientations;
  const auto answer = [&](QDialog& dialog) {
    auto* page_setup = qobject_cast<QPageSetupDialog*>(&dialog);
    ASSERT_NE(page_setup, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Setup"));
    setup_orientations.push_back(page_setup->printer()->pageLayout().orientation());
    page_setup->printer()->setPageOrientation(QPageLayout::Landscape);
  };
  answer_next_dialog(answer);
  setup->trigger();
  answer_next_dialog(answer);
  setup->trigger();
  EXPECT_EQ(setup_orientations,
            (std::vector<QPageLayout::Orientation>{QPageLayout::Portrait, QPageLayout::Landscape}))
      << "the second set-up sees what the first chose";
  EXPECT_EQ(app->Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(OctivaAppTest, ADocumentWithoutAFileDoesNothing) {
  auto app = start({});
  QTest::keyClick(app->MainFrame(), Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(app->DocTemplate()->Documents().size(), 1u);
  COctivaDoc* doc = active_doc(*app);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFile(), nullptr);
  QTest::keyClicks(app->MainFrame()->ActiveView()->HexWnd(), QStringLiteral("41"));
  for (int id : {cmd::ID_FILE_SAVE, cmd::ID_FILE_SAVE_AS, cmd::ID_FILE_CLOSE_AND_EDIT,
                 cmd::ID_VIEW_OPTIONS, cmd::ID_VIEW_FONT})
    EXPECT_FALSE(app->IsCommandEnabled(id)) << id;
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(user.message_boxes().empty());
  EXPECT_TRUE(user.programs().empty());
}

TEST_F(OctivaAppTest, SettingsAndRecentFilesLastBetweenRuns) {
  const QString path = file("r.bin", counting_bytes(10));
  {
    auto app = start({path});
    app->Settings().fixed_columns = 8;
    app->Settings().hex_address = 0;
    app->MainFrame()->close();
    app->ExitInstance();
  }
  auto app = start({});
  EXPECT_EQ(app->Settings().fixed_columns, 8);
  EXPECT_EQ(app->Settings().hex_address, 0);
  EXPECT_EQ(app->RecentFiles().Files(), QStringList{path});
  app->OnCommand(cmd::ID_FILE_MRU_FILE1);
  ASSERT_NE(active_doc(*app), nullptr);
  EXPECT_EQ(app->MainFrame()->ActiveView()->HexWnd()->Layout().bytes_per_row, 8);
  EXPECT_TRUE(load_window_placement().has_value()) << "the frame stored its placement";
}

// A name that is not UTF-8 opens from the command line and from the recent-file list as
// its own bytes, shows with a replacement mark, and saves into that same file.
TEST_F(OctivaAppTest, ANameThatIsNotUtf8OpensAsItsBytesFromTheCommandLineAndTheRecentList) {
  const std::string bytes_name = (temp.dir() / "bad\xFF.bin").string();
  temp.write_file("bad\xFF.bin", as_string(counting_bytes(10)));
  temp.write_file("bad\xEF\xBF\xBD.bin", "the name the replacement mark spells");
  const QString path = plat::file_name_from_bytes(QByteArray::fromStdString(bytes_name));
  {
    auto app = start({path});
    ASSERT_NE(active_doc(*app), nullptr);
    EXPECT_EQ(active_doc(*app)->GetTitle(), QStringLiteral("bad\uFFFD.bin"));
    EXPECT_EQ(active_doc(*app)->GetFile()->GetLength(), 10);
    QTest::keyClicks(app->MainFrame()->ActiveView()->HexWnd(), QStringLiteral("ff"));
    QTest::keyClick(app->MainFrame()->ActiveView()->HexWnd(), Qt::Key_S, Qt::ControlModifier);
    auto saved = counting_bytes(10);
    saved[0] = 0xFF;
    EXPECT_EQ(read_file(bytes_name), as_string(saved));
    app->MainFrame()->close();
    app->ExitInstance();
  }
  auto stored = plat::RegistryKey::open(
      plat::RegistryRoot::CurrentUser, OctivaSettings::app_key + std::string("\\Recent File List"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_string("File1"), bytes_name) << "the list keeps the bytes";
  auto app = start({});
  QMenu* file_menu = app->MainFrame()->menuBar()->actions().first()->menu();
  QStringList labels;
  for (QAction* item : file_menu->actions()) labels << item->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("&1 ") + plat::shown_file_name(path)))
      << labels.join('|').toStdString();
  app->OnCommand(cmd::ID_FILE_MRU_FILE1);
  ASSERT_NE(active_doc(*app), nullptr);
  EXPECT_EQ(active_doc(*app)->GetFile()->GetLength(), 10);
}

// View > Value Inspector shows the bytes at the caret as it moves, empty values past the
// end, and comes back where it was docked, shown or hidden, in the next run.
TEST_F(OctivaAppTest, TheValueInspectorFollowsTheCaretAndKeepsItsPlaceBetweenRuns) {
  std::vector<std::uint8_t> bytes = {0x34, 0x12, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x41};
  const QString path = file("values.bin", bytes);
  {
    auto app = start({path});
    CMainFrame* frame = app->MainFrame();
    CByteValuesDock* inspector = frame->ByteValues();
    EXPECT_TRUE(inspector->isHidden()) << "hidden until asked for";
    frame->CommandAction(cmd::ID_VIEW_VALUE_INSPECTOR)->trigger();
    EXPECT_FALSE(inspector->isHidden());
    EXPECT_TRUE(frame->CommandAction(cmd::ID_VIEW_VALUE_INSPECTOR)->isChecked());
    EXPECT_EQ(inspector->Value(QStringLiteral("UInt16 LE")), QStringLiteral("4660"));
    EXPECT_EQ(inspector->Value(QStringLiteral("Int32 BE")), QStringLiteral("873594880"));
    CHexWnd* hex = frame->ActiveView()->HexWnd();
    QTest::keyClick(hex, Qt::Key_Tab);  // the character pane moves a byte at a time
    for (int i = 0; i < 6; ++i) QTest::keyClick(hex, Qt::Key_Right);
    EXPECT_EQ(inspector->Value(QStringLiteral("Binary")), QStringLiteral("11110000"));
    EXPECT_EQ(inspector->Value(QStringLiteral("UInt16 LE")), QStringLiteral("16368"));
    EXPECT_EQ(inspector->Value(QStringLiteral("Int32 LE")), QString()) << "past the end";
    QTest::keyClick(hex, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(inspector->Value(QStringLiteral("Code page")), QStringLiteral("A (U+0041)"));
    frame->addDockWidget(Qt::LeftDockWidgetArea, inspector);
    frame->close();
    app->ExitInstance();
  }
  auto app = start({path});
  CByteValuesDock* inspector = app->MainFrame()->ByteValues();
  EXPECT_FALSE(inspector->isHidden());
  EXPECT_EQ(app->MainFrame()->dockWidgetArea(inspector), Qt::LeftDockWidgetArea);
  app->MainFrame()->CommandAction(cmd::ID_VIEW_VALUE_INSPECTOR)->trigger();
  app->MainFrame()->close();
  app->ExitInstance();
  OctivaSettings stored;
  stored.load();
  EXPECT_EQ(stored.value_inspector, 0);
  EXPECT_EQ(stored.value_inspector_area, static_cast<int>(Qt::LeftDockWidgetArea));
}

// Every menu item has a command of its own: Edit > Insert and its key open the Insert
// dialog, and only View > Value Inspector shows the panel.
TEST_F(OctivaAppTest, EveryMenuItemHasACommandOfItsOwn) {
  auto app = start({file("a.bin", counting_bytes(16))});
  CMainFrame* frame = app->MainFrame();
  std::map<int, QString> commands;
  for (QAction* popup : frame->menuBar()->actions()) {
    for (QAction* item : popup->menu()->actions()) {
      if (item->isSeparator()) continue;
      const auto [known, added] = commands.emplace(item->data().toInt(), item->text());
      EXPECT_TRUE(added) << item->text().toStdString() << " has the command of "
                         << known->second.toStdString();
    }
  }
  QStringList opened;
  const auto answer = [&](QDialog& dialog) {
    opened << dialog.objectName();
    dialog.reject();
  };
  answer_next_dialog(answer);
  QTest::keyClick(frame->ActiveView()->HexWnd(), Qt::Key_Insert);
  answer_next_dialog(answer);
  frame->CommandAction(cmd::ID_EDIT_INSERT)->trigger();
  EXPECT_EQ(opened, (QStringList{"134", "134"})) << "the Insert dialog, twice";
  EXPECT_TRUE(frame->ByteValues()->isHidden());
  frame->CommandAction(cmd::ID_VIEW_VALUE_INSPECTOR)->trigger();
  EXPECT_FALSE(frame->ByteValues()->isHidden());
}

TEST_F(OctivaAppTest, FilesDroppedOnTheMainWindowOpenEach) {
  auto app = start({});
  const QString a = file("drop-a.bin", counting_bytes(10));
  const QString b = file("drop-b.bin", counting_bytes(20));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  EXPECT_TRUE(app->MainFrame()->acceptDrops());
  app->MainFrame()->OpenDroppedFiles(data);
  ASSERT_EQ(app->DocTemplate()->Documents().size(), 2u);
  EXPECT_EQ(app->MainFrame()->windowTitle(), QStringLiteral("Octiva - [drop-b.bin]"));
  EXPECT_EQ(app->RecentFiles().Files(), (QStringList{b, a}));
}

TEST_F(OctivaAppTest, DisplaySettingsReachTheActiveViewAndLaterOnes) {
  auto app = start({});
  ASSERT_TRUE(app->OpenDocumentFile(file("first.bin", counting_bytes(500))));
  COctivaView* first = app->MainFrame()->ActiveView();
  ASSERT_TRUE(app->OpenDocumentFile(file("second.bin", counting_bytes(500))));
  COctivaView* second = app->MainFrame()->ActiveView();
  ASSERT_NE(first, second);
  const int fitted = first->HexWnd()->Layout().bytes_per_row;
  app->Settings().fixed_columns = 5;  // what Options does, then the update of the active view
  second->OnUpdate(nullptr, HINT_DISPLAY);
  EXPECT_EQ(second->HexWnd()->Layout().bytes_per_row, 5);
  EXPECT_EQ(first->HexWnd()->Layout().bytes_per_row, fitted) << "other views keep theirs";
  ASSERT_TRUE(app->OpenDocumentFile(file("third.bin", counting_bytes(500))));
  EXPECT_EQ(app->MainFrame()->ActiveView()->HexWnd()->Layout().bytes_per_row, 5);
  first->OnUpdate(nullptr, HINT_ALL);
  EXPECT_EQ(first->HexWnd()->Layout().bytes_per_row, 5);
}

TEST_F(OctivaAppTest, APlacementStoredWhileMaximizedRestoresMaximized) {
  WindowPlacement placement;
  placement.flags = WindowPlacement::restore_to_maximized;
  placement.show_command = WindowPlacement::show_maximized;
  placement.normal_left = 10;
  placement.normal_top = 10;
  placement.normal_right = 610;
  placement.normal_bottom = 410;
  ASSERT_TRUE(save_window_placement(placement));
  auto app = start({});
  EXPECT_TRUE(app->MainFrame()->isMaximized());
}

}  // namespace

}  // namespace octiva

namespace octiva {
namespace {

TEST_F(OctivaAppTest, ASaveAfterTheFileWasRemovedSaysSoAndKeepsTheEdits) {
  auto app = start({});
  const QString path = file("kt.bin", counting_bytes(1910));
  ASSERT_TRUE(app->OpenDocumentFile(path));
  QTest::keyClicks(app->MainFrame()->ActiveView()->HexWnd(), QStringLiteral("99"));
  ASSERT_EQ(::unlink(path.toLocal8Bit().constData()), 0);
  user.answer_message(plat::MessageAnswer::Ok);
  QTest::keyClick(app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(user.message_texts().size(), 1u);
  EXPECT_TRUE(user.message_texts()[0].startsWith(
      path + QStringLiteral(" was removed, replaced or changed by another program")));
  EXPECT_TRUE(active_doc(*app)->IsModified());
  app->MainFrame()->RefreshCommands();
  EXPECT_TRUE(app->MainFrame()->CommandAction(cmd::ID_FILE_SAVE)->isEnabled());
  EXPECT_FALSE(QFileInfo::exists(path)) << "nothing written under the name";
  // Save As rescues the edits.
  const QString rescue = QString::fromStdString((temp.dir() / "rescue.bin").string());
  user.answer_save_file(rescue);
  app->OnCommand(cmd::ID_FILE_SAVE_AS);
  auto expected = counting_bytes(1910);
  expected[0] = 0x99;
  EXPECT_EQ(read_file(rescue.toStdString()), as_string(expected));
}

}  // namespace
}  // namespace octiva

namespace octiva {
namespace {

TEST_F(OctivaAppTest, AStoredPlacementTheScreenCannotHoldIsFittedAndStoredAsApplied) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    std::int32_t left, top, right, bottom;
  } cases[] = {
      {0, 0, 0x7fffffff, 0x7fffffff},
      {100000, 100000, 100600, 100400},
      {-5000, 0x7ffffff0, -4400, 0x7fffffff},
  };
  for (const Case& c : cases) {
    WindowPlacement placement;
    placement.normal_left = c.left;
    placement.normal_top = c.top;
    placement.normal_right = c.right;
    placement.normal_bottom = c.bottom;
    ASSERT_TRUE(save_window_placement(placement));
    auto app = std::make_unique<COctivaApp>();
    ASSERT_TRUE(app->InitInstance({}, QStringLiteral("/opt/octiva/bin/octiva")));
    const QRect shown = app->MainFrame()->geometry();
    const std::optional<WindowPlacement> stored = load_window_placement();
    ASSERT_TRUE(stored);
    const QRect applied(QPoint(stored->normal_left, stored->normal_top),
                        QPoint(stored->normal_right - 1, stored->normal_bottom - 1));
    EXPECT_TRUE(available.contains(applied)) << c.left << "," << c.top;
    EXPECT_EQ(stored->normal_right - stored->normal_left, shown.width());
    EXPECT_EQ(stored->normal_bottom - stored->normal_top, shown.height());
  }
}

}  // namespace
}  // namespace octiva

namespace octiva {
namespace {

TEST_F(OctivaAppTest, TheWindowMenuListsTheWindowsAndCtrlF6MovesBetweenThem) {
  auto app = start({});
  CMainFrame* frame = app->MainFrame();
  ASSERT_TRUE(app->OpenDocumentFile(file("kt.bin", counting_bytes(100))));
  app->OnCommand(cmd::ID_WINDOW_NEW);
  auto titles = [&] {
    QStringList list;
    for (QMdiSubWindow* w : frame->MdiArea()->subWindowList(QMdiArea::CreationOrder))
      list << w->windowTitle();
    return list;
  };
  EXPECT_EQ(titles(), (QStringList{"kt.bin:1", "kt.bin:2"}));
  auto window_items = [&] {
    QMenu* menu = nullptr;
    for (QAction* popup : frame->menuBar()->actions())
      if (popup->text() == QStringLiteral("&Window")) menu = popup->menu();
    EXPECT_NE(menu, nullptr);
    QStringList items;
    if (!menu) return items;
    Q_EMIT menu->aboutToShow();
    bool after_separator = false;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) {
        after_separator = true;
        continue;
      }
      if (after_separator) items << (item->isChecked() ? "* " : "  ") + item->text();
    }
    return items;
  };
  EXPECT_EQ(window_items(), (QStringList{"  &1 kt.bin:1", "* &2 kt.bin:2"}));
  QTest::keyClick(frame, Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(frame->MdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("kt.bin:1"));
  QTest::keyClick(frame, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(frame->MdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("kt.bin:2"));
  QTest::keyClick(frame, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(frame->MdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("kt.bin:1"));
  // Beyond nine windows the list ends with "More Windows...".
  for (int i = 0; i < 9; ++i)
    ASSERT_TRUE(app->OpenDocumentFile(
        file(("w" + std::to_string(i) + ".bin").c_str(), counting_bytes(10))));
  const QStringList items = window_items();
  ASSERT_EQ(items.size(), 10);
  EXPECT_EQ(items.back(), QStringLiteral("  &More Windows..."));
}

}  // namespace
}  // namespace octiva

namespace octiva {
namespace {

TEST_F(OctivaAppTest, SlashPPrintsTheFileWithoutADialogAndEnds) {
  const QString path = file("print-me.bin", counting_bytes(100));
  const std::string pdf = (temp.dir() / "out.pdf").string();
  auto app = std::make_unique<COctivaApp>();
  app->Printer().setOutputFormat(QPrinter::PdfFormat);
  app->Printer().setOutputFileName(QString::fromStdString(pdf));
  EXPECT_FALSE(app->InitInstance({QStringLiteral("/P"), path}, QStringLiteral("/opt/octiva")));
  EXPECT_EQ(app->ExitStatus(), 0);
  EXPECT_TRUE(user.message_boxes().empty());
  EXPECT_NE(read_file(pdf).find("/Type /Page\n"), std::string::npos) << "one printed page";
  EXPECT_TRUE(app->DocTemplate()->Documents().empty());
  // A PDF printer without a file name prints beside the file.
  auto again = std::make_unique<COctivaApp>();
  again->Printer().setOutputFormat(QPrinter::PdfFormat);
  again->Printer().setOutputFileName(QString());
  EXPECT_FALSE(again->InitInstance({QStringLiteral("/p"), path}, QStringLiteral("/opt/octiva")));
  EXPECT_NE(read_file(path.toStdString() + ".pdf").find("/Type /Page\n"), std::string::npos);
}

// A PDF printed beside a file whose name or folder holds a byte that is not UTF-8 is named
// by exactly those bytes with ".pdf", and no other file is written.
TEST_F(OctivaAppTest, APdfBesideTheFileKeepsTheBytesOfItsName) {
  const std::string name = "doc \xFF\xC3\xA9.bin";
  for (const std::string folder : {"plain", "odd \xFE"}) {
    SCOPED_TRACE(folder);
    const std::filesystem::path document =
        temp.write_file((std::filesystem::path(folder) / name).string(), "0123456789");
    const std::filesystem::path dir = document.parent_path();
    auto app = std::make_unique<COctivaApp>();
    app->Printer().setOutputFormat(QPrinter::PdfFormat);
    app->Printer().setOutputFileName(QString());
    EXPECT_FALSE(app->InitInstance(
        {QStringLiteral("/p"), plat::file_name_from_bytes(QByteArray::fromStdString(document))},
        QStringLiteral("/opt/octiva")));
    EXPECT_EQ(app->ExitStatus(), 0);
    EXPECT_TRUE(user.message_boxes().empty());
    EXPECT_NE(read_file(document.string() + ".pdf").find("/Type /Page\n"), std::string::npos);
    EXPECT_EQ(plat::testkit::file_names(dir), (std::vector<std::string>{name, name + ".pdf"}));
  }
}

// A FIFO or a folder where that PDF would go is refused at once, with the box, and stays
// as it was: nothing waits for a reader of the FIFO.
TEST_F(OctivaAppTest, APdfNameTakenByAFifoOrAFolderIsRefused) {
  const std::string name = "doc \xFF.bin";
  const std::filesystem::path document = temp.write_file(name, "0123456789");
  const std::string pdf = document.string() + ".pdf";
  std::size_t boxes = 0;
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "folder");
    ASSERT_EQ(fifo ? ::mkfifo(pdf.c_str(), 0600) : ::mkdir(pdf.c_str(), 0700), 0);
    user.answer_message(plat::MessageAnswer::Ok);
    auto app = std::make_unique<COctivaApp>();
    app->Printer().setOutputFormat(QPrinter::PdfFormat);
    app->Printer().setOutputFileName(QString());
    EXPECT_FALSE(app->InitInstance(
        {QStringLiteral("/p"), plat::file_name_from_bytes(QByteArray::fromStdString(document))},
        QStringLiteral("/opt/octiva")));
    EXPECT_EQ(app->ExitStatus(), 1);
    ASSERT_EQ(user.message_boxes().size(), ++boxes);
    EXPECT_EQ(user.message_boxes().back().text, QStringLiteral("Could not start print job."));
    EXPECT_EQ(fifo, std::filesystem::is_fifo(pdf));
    EXPECT_EQ(!fifo, std::filesystem::is_directory(pdf));
    std::filesystem::remove(pdf);
  }
}

// A "/p" that cannot print says why in its box and ends with a failure status, for the
// file manager or script that ran it; a start whose file does not open ends the same way.
TEST_F(OctivaAppTest, ASlashPThatCannotPrintEndsWithAFailureStatus) {
  const std::string folder = (temp.dir() / "folder").string();
  std::filesystem::create_directory(folder);
  const std::string fifo = (temp.dir() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {(temp.dir() / "missing.bin").string(), folder, fifo}) {
    user.answer_message(plat::MessageAnswer::Ok);
    auto app = std::make_unique<COctivaApp>();
    app->Printer().setOutputFormat(QPrinter::PdfFormat);
    app->Printer().setOutputFileName(QString::fromStdString((temp.dir() / "out.pdf").string()));
    EXPECT_FALSE(app->InitInstance({QStringLiteral("/p"), QString::fromStdString(name)},
                                   QStringLiteral("/opt/octiva")));
    EXPECT_EQ(app->ExitStatus(), 1) << name;
  }
  EXPECT_EQ(user.message_boxes().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(temp.dir() / "out.pdf"));
  user.answer_message(plat::MessageAnswer::Ok);
  auto app = std::make_unique<COctivaApp>();
  EXPECT_FALSE(app->InitInstance({QString::fromStdString(folder)}, QStringLiteral("/opt/octiva")));
  EXPECT_EQ(app->ExitStatus(), 1);
}

}  // namespace
}  // namespace octiva
