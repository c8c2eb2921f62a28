// The view's commands in the running editor: Find and Find Next with Escape, Go to, the
// clipboard, Insert and Delete, and a printed job. Dialogs are real ones, filled in
// and answered as they open; boxes and beeps go to the scripted user.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "octiva/tests/next_dialog.h"
#include "octiva/tests/piece_file_fixtures.h"
#include "octiva/ui/command_ids.h"
#include "octiva/ui/find_dlg.h"
#include "octiva/ui/goto_dlg.h"
#include "octiva/ui/hex_wnd.h"
#include "octiva/ui/insert_dlg.h"
#include "octiva/ui/main_frame.h"
#include "octiva/ui/octiva_app.h"
#include "octiva/ui/octiva_doc.h"
#include "octiva/ui/octiva_view.h"
#include "scripted_user.h"

namespace octiva {

using plat::testing::ScriptedUser;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

template <typename W>
W* control(QWidget& dialog, int id) {
  W* widget = dialog.findChild<W*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << id;
  return widget;
}

class ViewCommandsTest : public TempHomeTest {
 protected:
  void open(const std::vector<std::uint8_t>& bytes) {
    path = temp.write_file("data.bin", as_string(bytes)).string();
    app = std::make_unique<COctivaApp>();
    ASSERT_TRUE(app->InitInstance({QString::fromStdString(path)}, QStringLiteral("/opt/octiva")));
    app->MainFrame()->resize(900, 600);
    view = app->MainFrame()->ActiveView();
    hex = view->HexWnd();
  }
  COctivaDoc* doc() const { return view->GetOctivaDoc(); }
  std::vector<std::uint8_t> data() const {
    CPieceFile& file = *doc()->GetFile();
    return read_all(file);
  }
  void select(std::int64_t anchor, std::int64_t caret) {
    hex->SetCaret(caret, true);
    hex->SetAnchor(anchor);
  }
  void find(const std::vector<std::uint8_t>& pattern, bool down, bool match_case = false) {
    view->find_pattern = pattern;
    view->search_down = down;
    view->match_case = match_case;
    view->FindNext();
  }

  ScriptedUser user;
  std::string path;
  std::unique_ptr<COctivaApp> app;
  COctivaView* view = nullptr;
  CHexWnd* hex = nullptr;
};

TEST_F(ViewCommandsTest, FindDialogKeepsItsEditsInStep) {
  open(bytes_of("xxABxx"));
  CFindDlg dialog;
  auto* text = control<QLineEdit>(dialog, 1020);
  auto* hex_edit = control<QLineEdit>(dialog, 1000);
  struct Case {
    const char* typed;
    const char* hex;
    const char* text;
    int beeps;
  } cases[] = {
      {"4142", "41 42", "AB", 0},
      {"41 42", "41 42", "AB", 0},
      {"4g", "4", "", 1},
      {"0a1f", "0A 1F", "..", 0},
  };
  for (const Case& c : cases) {
    const int beeps = user.beeps();
    hex_edit->clear();
    QTest::keyClicks(hex_edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(hex_edit->text(), QString::fromLatin1(c.hex)) << c.typed;
    EXPECT_EQ(text->text(), QString::fromLatin1(c.text)) << c.typed;
    EXPECT_EQ(user.beeps() - beeps, c.beeps) << c.typed;
  }
  text->clear();
  QTest::keyClicks(text, QStringLiteral("AB"));
  EXPECT_EQ(hex_edit->text(), QStringLiteral("41 42 "));
  // A character with no byte in the code page is dropped with the beep.
  const int before = user.beeps();
  QTest::sendKeyEvent(QTest::Press, text, Qt::Key_unknown, QString(QChar(0x044F)), Qt::NoModifier);
  EXPECT_EQ(user.beeps() - before, 1);
  EXPECT_EQ(text->text(), QStringLiteral("AB"));
  EXPECT_EQ(hex_edit->text(), QStringLiteral("41 42 "));
  // Shown from a pattern: the hex rule fills both; each time Down and no match case.
  dialog.SetPattern({0x00, 0x41});
  EXPECT_EQ(hex_edit->text(), QStringLiteral("00 41 "));
  EXPECT_EQ(text->text(), QStringLiteral(".A"));
  EXPECT_TRUE(control<QRadioButton>(dialog, 1022)->isChecked());
  EXPECT_FALSE(control<QCheckBox>(dialog, 1024)->isChecked());
}

TEST_F(ViewCommandsTest, FindOffersTheSelectionAndSearchesWhatWasConfirmed) {
  open(bytes_of("abcABCabc"));
  select(3, 6);  // "ABC", the caret after it
  EXPECT_FALSE(app->IsCommandEnabled(cmd::ID_EDIT_FIND_NEXT)) << "no pattern yet";
  answer_next_dialog([&](QDialog& dialog) {
    EXPECT_EQ(control<QLineEdit>(dialog, 1000)->text(), QStringLiteral("41 42 43 "));
    EXPECT_EQ(control<QLineEdit>(dialog, 1020)->text(), QStringLiteral("ABC"));
    control<QCheckBox>(dialog, 1024)->setChecked(true);
    control<QRadioButton>(dialog, 1023)->setChecked(true);  // Up
    dialog.accept();
  });
  app->OnCommand(cmd::ID_EDIT_FIND);
  EXPECT_EQ(view->find_pattern, bytes_of("ABC"));
  EXPECT_TRUE(view->match_case);
  EXPECT_FALSE(view->search_down);
  EXPECT_EQ(hex->GetSelection(), std::make_pair(3, 3)) << "upward from 6: the match at 3";
  EXPECT_EQ(hex->CaretOffset(), 3) << "the caret on the match's first byte";
  EXPECT_TRUE(app->IsCommandEnabled(cmd::ID_EDIT_FIND_NEXT));
  user.answer_message(plat::MessageAnswer::Ok);
  app->OnCommand(cmd::ID_EDIT_FIND_NEXT);  // upward before 3, with match case: none
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Specified data pattern not found.")}));
}

TEST_F(ViewCommandsTest, FindNextSelectsMatchesAndSaysWhenThereIsNone) {
  std::vector<std::uint8_t> bytes(40000, '.');
  const auto place = [&](std::size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  };
  place(0, "key");
  place(32766, "KEY");  // across the 32 KiB block boundary
  place(39997, "kEy");  // ending on the last byte
  open(bytes);
  find(bytes_of("key"), true);
  EXPECT_EQ(hex->GetSelection(), std::make_pair(0, 3)) << "a match at the caret";
  find(bytes_of("key"), true);
  EXPECT_EQ(hex->GetSelection(), std::make_pair(32766, 3)) << "Find Next goes on behind it";
  find(bytes_of("key"), true);
  EXPECT_EQ(hex->AnchorOffset(), 39997);
  EXPECT_EQ(hex->CaretOffset(), 39999) << "the caret cannot pass the last byte";
  user.answer_message(plat::MessageAnswer::Ok);
  find(bytes_of("key"), true, true);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Specified data pattern not found.")}));
  find({}, true);  // an empty pattern searches nothing and says nothing
  EXPECT_EQ(user.message_boxes().size(), 1u);
}

TEST_F(ViewCommandsTest, EscapeStopsASearchAndOtherInputIsSwallowed) {
  std::vector<std::uint8_t> bytes(std::size_t{8} << 20, 'x');
  std::copy_n("needle", 6, bytes.end() - 6);
  open(bytes);
  // Pending input: a typed byte, a Paste key and Escape. The search must see Escape and
  // nothing else may act on the document meanwhile.
  QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
  QCoreApplication::postEvent(
      hex, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
  QCoreApplication::postEvent(
      hex, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v")));
  QCoreApplication::postEvent(hex, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  user.answer_message(plat::MessageAnswer::Ok);
  find(bytes_of("needle"), true);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Specified data pattern not found.")}));
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(data()[0], 'x');
  QCoreApplication::processEvents();
  EXPECT_FALSE(doc()->IsModified()) << "swallowed, not delayed";
  find(bytes_of("needle"), true);  // no Escape this time
  EXPECT_EQ(hex->AnchorOffset(), static_cast<std::int32_t>(bytes.size() - 6));
}

TEST_F(ViewCommandsTest, GotoMovesTheCaretOrSaysHowToWriteAnOffset) {
  open(counting_bytes(100));
  struct Case {
    const char* text;
    int origin;  // radio button identifier
    std::int32_t caret;
  } cases[] = {
      {"0x10", 1011, 16},       {"-1", 1012, 99},          {"010", 1011, 8}, {"5", 1013, 13},
      {"0x7FFFFFFF", 1012, 99}, {"0x100000000", 1011, 99}, {"-50", 1011, 0},
  };
  for (const Case& c : cases) {
    select(6, 8);
    QString shown;
    answer_next_dialog([&](QDialog& dialog) {
      shown = control<QPlainTextEdit>(dialog, 1017)->toPlainText();
      control<QLineEdit>(dialog, 1010)->setText(QString::fromLatin1(c.text));
      control<QRadioButton>(dialog, c.origin)->setChecked(true);
      dialog.accept();
    });
    app->OnCommand(cmd::ID_EDIT_GOTO);
    EXPECT_EQ(shown, QStringLiteral("0x8\n8"));
    EXPECT_EQ(hex->CaretOffset(), c.caret) << c.text;
    EXPECT_EQ(hex->GetSelection().second, 0) << c.text;
  }
  for (const char* text : {"", "junk"}) {
    answer_next_dialog([&](QDialog& dialog) {
      control<QLineEdit>(dialog, 1010)->setText(QString::fromLatin1(text));
      dialog.accept();
    });
    user.answer_message(plat::MessageAnswer::Ok);
    app->OnCommand(cmd::ID_EDIT_GOTO);
    EXPECT_EQ(user.message_texts().back(),
              QStringLiteral("Enter offset either as a decimal or as a hexadecimal (precede "
                             "with 0x) format."))
        << text;
  }
}

TEST_F(ViewCommandsTest, CopyPutsTheBytesInBothFormsAndPasteOverwritesUpToTheEnd) {
  std::vector<std::uint8_t> bytes = counting_bytes(20);
  bytes[2] = 0x00;
  bytes[3] = 0x41;
  bytes[4] = 0x42;
  bytes[5] = 0x81;  // unassigned in the code page
  open(bytes);
  EXPECT_FALSE(app->IsCommandEnabled(cmd::ID_EDIT_COPY));
  select(2, 5);
  app->OnCommand(cmd::ID_EDIT_COPY);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->data(QStringLiteral("Octiva binary data")),
            QByteArray("\x03\x00\x00\x00\x00\x41\x42", 7));
  EXPECT_EQ(copied->text(), QString()) << "text readers stop at the zero byte";
  select(3, 6);
  app->OnCommand(cmd::ID_EDIT_COPY);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("AB?"));

  // Ten bytes with the caret four before the end: four are written, the caret ends on
  // the last byte, the length stays.
  auto* ten = new QMimeData;
  ten->setData(QStringLiteral("Octiva binary data"), QByteArray("\x0A\x00\x00\x00"
                                                                "0123456789",
                                                                14));
  ten->setText(QStringLiteral("text is not preferred"));
  QGuiApplication::clipboard()->setMimeData(ten);
  ASSERT_TRUE(app->IsCommandEnabled(cmd::ID_EDIT_PASTE));
  select(16, 16);
  app->OnCommand(cmd::ID_EDIT_PASTE);
  std::vector<std::uint8_t> expected = bytes;
  std::copy_n("0123", 4, expected.begin() + 16);
  EXPECT_EQ(data(), expected);
  EXPECT_EQ(hex->CaretOffset(), 19);
  EXPECT_TRUE(doc()->IsModified());

  // Plain text from another program: its characters' codes, no terminating zero.
  QGuiApplication::clipboard()->setText(QStringLiteral("h\u00E9\u20AC"));
  select(0, 0);
  app->OnCommand(cmd::ID_EDIT_PASTE);
  std::copy_n("h\xE9\x80", 3, expected.begin());
  EXPECT_EQ(data(), expected);
  EXPECT_EQ(hex->CaretOffset(), 3);
}

TEST_F(ViewCommandsTest, PasteIntoAReadOnlyDocumentIsRefusedAndChangesNothing) {
  open(counting_bytes(10));
  doc()->GetFile()->Close();
  ASSERT_TRUE(doc()->GetFile()->Open(path, open_read));
  QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
  user.answer_message(plat::MessageAnswer::Ok);
  app->OnCommand(cmd::ID_EDIT_PASTE);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QString::fromStdString("Access to " + path + " was denied.")}));
  EXPECT_FALSE(doc()->IsModified());
}

TEST_F(ViewCommandsTest, DeleteAsksWithTheSelectionAndLeavesTheCaretAtItsStart) {
  open(counting_bytes(100));
  select(16, 48);
  user.answer_message(plat::MessageAnswer::Cancel);
  app->OnCommand(cmd::ID_EDIT_DELETE);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Delete 32 bytes at 0x10 - 16 ?")}));
  EXPECT_EQ(user.message_boxes()[0].buttons, plat::MessageButtons::OkCancel);
  EXPECT_EQ(data().size(), 100u);
  user.answer_message(plat::MessageAnswer::Ok);
  app->OnCommand(cmd::ID_EDIT_DELETE);
  std::vector<std::uint8_t> expected = counting_bytes(100);
  expected.erase(expected.begin() + 16, expected.begin() + 48);
  EXPECT_EQ(data(), expected);
  EXPECT_EQ(hex->CaretOffset(), 16);
  EXPECT_EQ(hex->GetSelection().second, 0);
  EXPECT_EQ(hex->Layout().data_length, 68);
  EXPECT_TRUE(doc()->IsModified());
}

TEST_F(ViewCommandsTest, InsertChecksItsNumbersAndInsertsInFrontOfTheCaret) {
  open(counting_bytes(10));
  // Each entry fills the dialog once and presses OK; a refused entry leaves it open.
  std::vector<std::pair<QString, QString>> entries;
  const auto answer = [&](QDialog& dialog) {
    for (const auto& [count, value] : entries) {
      control<QLineEdit>(dialog, 1008)->setText(count);
      control<QLineEdit>(dialog, 1009)->setText(value);
      dialog.accept();
      if (dialog.result() == QDialog::Accepted) return;
    }
  };
  entries = {{QStringLiteral("x4"), QStringLiteral("0")},
             {QStringLiteral("4"), QStringLiteral("256")},
             {QStringLiteral(" 4 "), QStringLiteral("255")}};
  user.answer_message(plat::MessageAnswer::Ok);
  user.answer_message(plat::MessageAnswer::Ok);
  answer_next_dialog(answer);
  app->OnCommand(cmd::ID_EDIT_INSERT);
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Please enter an integer."),
                                  QStringLiteral("Please enter an integer between 0 and 255.")}));
  std::vector<std::uint8_t> expected = counting_bytes(10);
  expected.insert(expected.begin(), 4, 0xFF);
  EXPECT_EQ(data(), expected);
  EXPECT_EQ(hex->CaretOffset(), 0);

  doc()->SetModifiedFlag(false);
  entries = {{QStringLiteral("-3"), QStringLiteral("0")}};
  user.answer_message(plat::MessageAnswer::Ok);
  answer_next_dialog(answer);
  app->OnCommand(cmd::ID_EDIT_INSERT);
  EXPECT_EQ(user.message_texts().back(),
            QStringLiteral("The number of bytes to insert cannot be negative."));
  EXPECT_EQ(data(), expected);
  EXPECT_FALSE(doc()->IsModified());

  entries = {{QStringLiteral("2147483647"), QStringLiteral("0")}};
  user.answer_message(plat::MessageAnswer::Ok);
  answer_next_dialog(answer);
  app->OnCommand(cmd::ID_EDIT_INSERT);
  EXPECT_EQ(user.message_texts().back(),
            QStringLiteral("Inserting 2147483647 bytes would make the data longer than "
                           "2147483647 bytes."));
  EXPECT_FALSE(doc()->IsModified());

  entries = {{QStringLiteral("0"), QStringLiteral("0")}};
  answer_next_dialog(answer);
  app->OnCommand(cmd::ID_EDIT_INSERT);
  EXPECT_EQ(data(), expected);
  EXPECT_TRUE(doc()->IsModified()) << "a count of 0 changes nothing but marks the document";
}

// Undo and Redo walk typing, Paste, Insert and Delete back and forth, one step each (a
// typing run at consecutive offsets is one), restoring the caret and the selection; the
// modified flag follows, and the document undone back to its saved bytes is not modified.
TEST_F(ViewCommandsTest, UndoAndRedoWalkEveryChangeWithItsCaretAndTheModifiedFlag) {
  const std::vector<std::uint8_t> original = counting_bytes(64);
  open(original);
  EXPECT_FALSE(app->IsCommandEnabled(cmd::ID_EDIT_UNDO));
  EXPECT_FALSE(app->IsCommandEnabled(cmd::ID_EDIT_REDO));
  select(4, 4);
  QTest::keyClicks(hex, QStringLiteral("abcd"));  // 0xAB 0xCD at 4 and 5: one run
  std::vector<std::uint8_t> typed = original;
  typed[4] = 0xAB;
  typed[5] = 0xCD;
  ASSERT_EQ(data(), typed);
  QGuiApplication::clipboard()->setText(QStringLiteral("PQ"));
  select(10, 10);
  app->OnCommand(cmd::ID_EDIT_PASTE);
  std::vector<std::uint8_t> pasted = typed;
  pasted[10] = 'P';
  pasted[11] = 'Q';
  ASSERT_EQ(data(), pasted);
  select(30, 20);  // the selection runs backwards from 30 to 20
  user.answer_message(plat::MessageAnswer::Ok);
  app->OnCommand(cmd::ID_EDIT_DELETE);
  std::vector<std::uint8_t> deleted = pasted;
  deleted.erase(deleted.begin() + 20, deleted.begin() + 30);
  ASSERT_EQ(data(), deleted);
  EXPECT_TRUE(app->IsCommandEnabled(cmd::ID_EDIT_UNDO));
  EXPECT_FALSE(app->IsCommandEnabled(cmd::ID_EDIT_CUT)) << "Cut stays without a handler";

  struct Expect {
    int command;
    const std::vector<std::uint8_t>* bytes;
    std::int32_t caret, anchor;
    bool modified;
  } walk[] = {
      {cmd::ID_EDIT_UNDO, &pasted, 20, 30, true},   // the selection before Delete
      {cmd::ID_EDIT_UNDO, &typed, 10, 10, true},    // the caret before Paste
      {cmd::ID_EDIT_UNDO, &original, 4, 4, false},  // the whole run of typing at once
      {cmd::ID_EDIT_UNDO, &original, 4, 4, false},  // nothing left: nothing changes
      {cmd::ID_EDIT_REDO, &typed, 6, 6, true},     {cmd::ID_EDIT_REDO, &pasted, 12, 12, true},
  };
  for (const Expect& e : walk) {
    app->OnCommand(e.command);
    EXPECT_EQ(data(), *e.bytes) << e.command;
    EXPECT_EQ(hex->CaretOffset(), e.caret) << e.command;
    EXPECT_EQ(hex->AnchorOffset(), e.anchor) << e.command;
    EXPECT_EQ(doc()->IsModified(), e.modified) << e.command;
  }
  // A save keeps the history; undone past the save the document is modified again, and
  // redone back to it, it is not. The keys work in the active window.
  app->MainFrame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
  app->OnCommand(cmd::ID_FILE_SAVE);
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(read_file(path), as_string(pasted));
  QTest::keyClick(app->MainFrame(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(data(), typed);
  EXPECT_TRUE(doc()->IsModified());
  QTest::keyClick(app->MainFrame(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(data(), pasted);
  EXPECT_FALSE(doc()->IsModified());
  QTest::keyClick(app->MainFrame(), Qt::Key_Backspace, Qt::AltModifier);
  QTest::keyClick(app->MainFrame(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(data(), original);
  QTest::keyClick(app->MainFrame(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(data(), typed);
  // An insert is one step too, and a new change drops what could be redone.
  select(0, 0);
  answer_next_dialog([&](QDialog& dialog) {
    control<QLineEdit>(dialog, 1008)->setText(QStringLiteral("3"));
    control<QLineEdit>(dialog, 1009)->setText(QStringLiteral("0"));
    dialog.accept();
  });
  app->OnCommand(cmd::ID_EDIT_INSERT);
  ASSERT_EQ(data().size(), 67u);
  EXPECT_FALSE(app->IsCommandEnabled(cmd::ID_EDIT_REDO));
  app->OnCommand(cmd::ID_EDIT_UNDO);
  EXPECT_EQ(data(), typed);
  app->OnCommand(cmd::ID_FILE_SAVE);
  EXPECT_EQ(read_file(path), as_string(typed));
}

// In empty data Insert has no byte to go in front of and inserts nothing; it leaves no
// step behind that Undo would then fail to take back.
TEST_F(ViewCommandsTest, InsertIntoEmptyDataLeavesNothingToUndo) {
  open({});
  answer_next_dialog([&](QDialog& dialog) {
    control<QLineEdit>(dialog, 1008)->setText(QStringLiteral("3"));
    control<QLineEdit>(dialog, 1009)->setText(QStringLiteral("7"));
    dialog.accept();
  });
  app->OnCommand(cmd::ID_EDIT_INSERT);
  EXPECT_TRUE(data().empty());
  EXPECT_FALSE(app->IsCommandEnabled(cmd::ID_EDIT_UNDO));
  app->OnCommand(cmd::ID_EDIT_UNDO);
  EXPECT_TRUE(user.message_texts().empty());
  EXPECT_TRUE(data().empty());
}

TEST_F(ViewCommandsTest, APrintedJobHasThePagesOfItsLayout) {
  open(counting_bytes(5000));
  const std::string pdf = (temp.dir() / "job.pdf").string();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  ASSERT_TRUE(view->PrintTo(printer, false));
  const auto pages = [](const std::string& pdf_text) {
    std::size_t count = 0;
    for (std::size_t at = pdf_text.find("/Type /Page\n"); at != std::string::npos;
         at = pdf_text.find("/Type /Page\n", at + 1))
      ++count;
    return count;
  };
  // 313 lines of 16 bytes in the view's font scaled to 1200 dpi do not fit one page.
  EXPECT_GT(pages(read_file(pdf)), 1u);
  // The selection alone: 20 bytes, one page.
  select(0x35, 0x35 + 20);
  printer.setOutputFileName(QString::fromStdString((temp.dir() / "sel.pdf").string()));
  ASSERT_TRUE(view->PrintTo(printer, true));
  EXPECT_EQ(pages(read_file(temp.dir() / "sel.pdf")), 1u);

  // Pages from ... to ... in the print dialog print those pages only.
  select(0, 0);
  const std::size_t all_pages = pages(read_file(pdf));
  ASSERT_GE(all_pages, 3u);
  struct Case {
    int from, to;
    std::size_t printed;
  } cases[] = {{2, 3, 2}, {2, 2, 1}, {1, 0, all_pages}, {2, 999, all_pages - 1}};
  for (const Case& c : cases) {
    const std::string range_pdf = (temp.dir() / "range.pdf").string();
    printer.setOutputFileName(QString::fromStdString(range_pdf));
    answer_next_dialog([&](QDialog& dialog) {
      auto* print = qobject_cast<QPrintDialog*>(&dialog);
      ASSERT_NE(print, nullptr);
      EXPECT_TRUE(print->testOption(QAbstractPrintDialog::PrintPageRange));
      // As the user does it: the dialog shown, "Pages from" chosen and the numbers typed.
      dialog.show();
      if (c.to > 0) {
        dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->click();
        dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(c.from);
        dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(c.to);
      }
      dialog.accept();
    });
    view->OnFilePrint(printer);
    EXPECT_EQ(pages(read_file(range_pdf)), c.printed) << c.from << "-" << c.to;
  }
}

// Printing to PDF proposes the document's name with ".pdf", beside the document, until
// the user names another file; the next job proposes afresh.
TEST_F(ViewCommandsTest, PrintingToPdfProposesAFileBesideTheDocument) {
  open(counting_bytes(100));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  QString proposed;
  answer_next_dialog([&](QDialog& dialog) {
    // Shown, as the user sees it: the dialog fills its fields in as it opens.
    dialog.show();
    proposed = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
    dialog.accept();
  });
  view->OnFilePrint(printer);
  EXPECT_EQ(proposed, QString::fromStdString(path + ".pdf"));
  EXPECT_NE(read_file(path + ".pdf").find("/Type /Page\n"), std::string::npos);
  EXPECT_EQ(printer.outputFileName(), QString()) << "the next document gets its own name";
}

}  // namespace

}  // namespace octiva
