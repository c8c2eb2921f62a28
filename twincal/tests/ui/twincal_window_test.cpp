// The main window as a user drives it: menus and keys, clicks and bulk choices, Write,
// the Tab size dialog, fonts, a comparison that is cancelled, and one rendered picture.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <QThread>
#include <tuple>

#include "plat/file_name_qt.h"
#include "plat/profile.h"
#include "twincal/core/commands.h"
#include "twincal/core/display_state.h"
#include "twincal/core/engine_call.h"
#include "twincal/core/messages.h"
#include "twincal/core/navigation.h"
#include "twincal/core/settings.h"
#include "twincal/ui/diff_edit.h"
#include "twincal/ui/diff_title.h"
#include "window_fixture.h"

namespace twincal::testing {
namespace {

// Three blocks: 2c2, 4d3, 6a6. Display rows 0 to 6; row 3 is a filler row on the right,
// row 6 one on the left.
constexpr std::string_view kLeft = "one\ntwo\nthree\nfour\nfive\nsix\n";
constexpr std::string_view kRight = "one\nTWO\nthree\nfive\nsix\nseven\n";

struct expected_popup {
  QString title;
  std::vector<std::pair<int, QString>> items;  // id 0: separator
};

TEST_F(WindowTest, MenuBarHoldsEveryPopupItemAndIdentifier) {
  const std::vector<expected_popup> expected = {
      {"",
       {{6, "&Next   Ctrl+N"},
        {7, "&Prev   Ctrl+P"},
        {310, "&First"},
        {311, "&Last"},
        {301, "&Beginnning"},
        {302, "&End"},
        {0, ""},
        {8, "From L&eft"},
        {9, "From &Right"},
        {10, "&Unsel All"}}},
      {"&File",
       {{303, "File &1    Ctrl+F1"},
        {304, "File &2    Ctrl+F2"},
        {0, ""},
        {305, "&Diff        Ctrl+D"},
        {0, ""},
        {17, "&Print"},
        {0, ""},
        {306, "&Write     Ctrl+W"},
        {0, ""},
        {307, "&Quit       Alt+X"}}},
      {"&Search",
       {{6, "&Next    Ctrl+N"},
        {7, "&Prev    Ctrl+P"},
        {310, "&First"},
        {311, "&Last"},
        {301, "&Beginnning"},
        {302, "&End"}}},
      {"S&elect", {{8, "From &Left"}, {9, "From &Right"}, {10, "&Unselect All"}}},
      {"&Options",
       {{14, "&Compress spaces"},
        {312, "Changes &within lines"},
        {0, ""},
        {313, "Ignore &case"},
        {314, "Ignore &white space"},
        {315, "Ignore changes in &amount of white space"},
        {316, "Ignore &blank lines"},
        {0, ""},
        {308, "&Line numbers"},
        {12, "&Tab size"},
        {13, "&Font"},
        {11, "T&itle Font"}}},
      {"&Help", {{256, "&Contents"}, {309, "&About"}}},
  };
  EXPECT_EQ(window->windowTitle(), "Twincal v1.26(32)");
  const QList<QAction*> popups = window->menuBar()->actions();
  ASSERT_EQ(popups.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t p = 0; p < expected.size(); ++p) {
    SCOPED_TRACE(expected[p].title.toStdString());
    QMenu* menu = popups[static_cast<qsizetype>(p)]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), expected[p].title);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[p].items.size()));
    for (std::size_t i = 0; i < expected[p].items.size(); ++i) {
      const auto& [id, label] = expected[p].items[i];
      QAction* item = items[static_cast<qsizetype>(i)];
      EXPECT_EQ(item->isSeparator(), id == 0) << i;
      if (id == 0) continue;
      EXPECT_EQ(item->text(), label);
      EXPECT_EQ(item->data().toInt(), id) << label.toStdString();
    }
  }
  // The untitled popup is also the panes' context menu.
  EXPECT_EQ(window->context_menu(), popups[0]->menu());
}

TEST_F(WindowTest, KeyboardTableSendsItsCommands) {
  const std::vector<std::pair<QKeySequence, int>> table = {
      {QKeySequence(Qt::Key_F1), 256},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 301},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 302},
      {QKeySequence(Qt::CTRL | Qt::Key_F1), 303},
      {QKeySequence(Qt::CTRL | Qt::Key_F2), 304},
      {QKeySequence(Qt::CTRL | Qt::Key_D), 305},
      {QKeySequence(Qt::CTRL | Qt::Key_W), 306},
      {QKeySequence(Qt::CTRL | Qt::Key_N), 6},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), 6},
      {QKeySequence(Qt::CTRL | Qt::Key_P), 7},
      {QKeySequence(Qt::ALT | Qt::Key_X), 307},
      {QKeySequence(Qt::CTRL | Qt::Key_F), 13},
      {QKeySequence(Qt::CTRL | Qt::Key_T), 12},
  };
  // Every key exists once, as an action of the window.
  for (const auto& [keys, id] : table) {
    int found = 0;
    for (QAction* action : window->actions()) {
      if (action->shortcut() == keys) {
        ++found;
        EXPECT_EQ(action->data().toInt(), id) << keys.toString().toStdString();
      }
    }
    EXPECT_EQ(found, 1) << keys.toString().toStdString();
  }

  // And they reach the commands, as do the plain keys.
  compare(kLeft, kRight);
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(wait_until([this] { return QApplication::activeWindow() == window.get(); }));
  page_rows = 3;
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(top_row, 1);  // block 1 starts on display row 2
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(top_row, 3);
  EXPECT_EQ(window->vertical_bar()->value(), 4);
  QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(top_row, 1);
  QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(top_row, 6);
  QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(top_row, 0);
  QTest::keyClick(window.get(), Qt::Key_Down);
  EXPECT_EQ(top_row, 1);
  QTest::keyClick(window.get(), Qt::Key_PageDown);
  EXPECT_EQ(top_row, 4);
  QTest::keyClick(window.get(), Qt::Key_Up);
  EXPECT_EQ(top_row, 3);
  EXPECT_EQ(window->vertical_bar()->value(), 4);

  // Home, End, Left and Right scroll one pane: the right one unless the pointer is over
  // the left one.
  QCursor::setPos(window->mapToGlobal(QPoint(window->width() - 5, window->height() - 5)));
  QTest::keyClick(window.get(), Qt::Key_Right);
  QTest::keyClick(window.get(), Qt::Key_Right);
  EXPECT_EQ(right_side.first_column, 2);
  EXPECT_EQ(left_side.first_column, 0);
  EXPECT_EQ(window->edit(pane::right)->horizontal_bar()->value(), 2);
  QTest::keyClick(window.get(), Qt::Key_End);
  EXPECT_EQ(right_side.first_column, 79);
  QTest::keyClick(window.get(), Qt::Key_Right);
  EXPECT_EQ(right_side.first_column, 80);  // past the bar's end, which stays at 79
  EXPECT_EQ(window->edit(pane::right)->horizontal_bar()->value(), 79);
  QTest::keyClick(window.get(), Qt::Key_Home);
  EXPECT_EQ(right_side.first_column, 0);
  QCursor::setPos(window->edit(pane::left)->mapToGlobal(QPoint(20, 20)));
  QTest::keyClick(window.get(), Qt::Key_Right);
  EXPECT_EQ(left_side.first_column, 1);
  EXPECT_EQ(right_side.first_column, 0);

  // Ctrl+T opens the Tab size dialog.
  bool asked = false;
  when_modal([&asked](QWidget* dialog) {
    asked = true;
    EXPECT_EQ(dialog->objectName(), "TAB_DIALOG");
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  });
  QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(asked);

  // Alt+X quits.
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(wait_until([this] { return QApplication::activeWindow() == window.get(); }));
  QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, ScrollBarsMoveTheView) {
  compare(kLeft, kRight);
  QScrollBar* bar = window->vertical_bar();
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 7);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(top_row, 1);
  EXPECT_EQ(bar->value(), 2);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(top_row, 6);
  bar->setSliderPosition(1);  // a thumb released at 1 shows the first row at the top
  bar->triggerAction(QAbstractSlider::SliderMove);
  EXPECT_EQ(top_row, 0);

  QScrollBar* horizontal = window->edit(pane::left)->horizontal_bar();
  EXPECT_EQ(horizontal->minimum(), 0);
  EXPECT_EQ(horizontal->maximum(), 79);
  horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(left_side.first_column, 16);
  EXPECT_EQ(horizontal->value(), 16);
  horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(left_side.first_column, 15);
  horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(left_side.first_column, 0);
}

TEST_F(WindowTest, LayoutFollowsTheProportions) {
  const QWidget* client = window->centralWidget();
  const int W = client->width();
  const int H = client->height();
  const int S = window->vertical_bar()->width();
  EXPECT_EQ(window->vertical_bar()->geometry(),
            QRect((W - S) / 2, title_height, S, H - title_height));
  EXPECT_EQ(window->edit(pane::left)->geometry(),
            QRect(0, title_height, (W - S) / 2, H - title_height));
  EXPECT_EQ(window->edit(pane::right)->geometry(),
            QRect((W + S) / 2, title_height, (W - S) / 2, H - title_height));
  EXPECT_EQ(window->title(pane::left)->geometry(), QRect(0, 0, W / 2, title_height));
  EXPECT_EQ(window->title(pane::right)->geometry(), QRect(W / 2, 0, W / 2, title_height));
  DiffEdit* edit = window->edit(pane::left);
  EXPECT_EQ(page_rows, (edit->height() - edit->horizontal_bar_height()) / row_height + 1);
}

// The fills as painted, read at the right edge of each row, where no text stands.
TEST_F(WindowTest, PanesPaintTheFillsRowByRow) {
  const QColor white(255, 255, 255), green(0, 255, 0), yellow(255, 255, 0), cyan(0, 255, 255);
  auto fill_at = [this](pane which, int row) {
    DiffEdit* edit = window->edit(which);
    const QImage image = edit->grab().toImage();
    return QColor(image.pixel(edit->width() - 4, row * row_height + row_height / 2));
  };
  // Before Diff: lines without colours; an empty title is grey only.
  const auto a = file("left.txt", kLeft);
  const QImage empty_title = window->title(pane::left)->grab().toImage();
  for (int x = 1; x < empty_title.width() - 1; x += 7) {
    for (int y = 1; y < empty_title.height() - 1; ++y) {
      ASSERT_EQ(QColor(empty_title.pixel(x, y)), QColor(192, 192, 192)) << x << "," << y;
    }
  }
  ASSERT_TRUE(window->load_file(pane::left, qpath(a)));
  EXPECT_EQ(fill_at(pane::left, 1), white);

  compare(kLeft, kRight);
  window->run_command(IDM_BEGINNING);
  QTest::mouseClick(window->edit(pane::right), Qt::LeftButton, {},
                    QPoint(10, 3 * row_height + row_height / 2));  // leave "four" out
  const std::vector<std::tuple<int, QColor, QColor>> rows = {
      {0, white, white}, {1, green, green}, {2, white, white},  {3, green, cyan},
      {4, white, white}, {5, white, white}, {6, yellow, green}, {7, white, white},
  };
  for (const auto& [row, left, right] : rows) {
    EXPECT_EQ(fill_at(pane::left, row), left) << row;
    EXPECT_EQ(fill_at(pane::right, row), right) << row;
  }
  // The title shows the path.
  const QImage title = window->title(pane::left)->grab().toImage();
  bool drawn = false;
  for (int x = 0; x < title.width() && !drawn; ++x) {
    for (int y = 2; y < title.height() - 2 && !drawn; ++y) {
      drawn = QColor(title.pixel(x, y)) == QColor(Qt::black);
    }
  }
  EXPECT_TRUE(drawn);
}

// Clicks on a pane take that side of the block under the pointer.
TEST_F(WindowTest, ClickTakesOneSideOfABlock) {
  compare(kLeft, kRight);
  auto click = [this](pane which, int row) {
    QTest::mouseClick(window->edit(which), Qt::LeftButton, {},
                      QPoint(10, row * row_height + row_height / 2));
  };
  click(pane::right, 1);  // TWO
  EXPECT_EQ((*right_side.line_ranges)[0].selected, 1);
  EXPECT_EQ((*left_side.line_ranges)[0].selected, 0);
  click(pane::left, 1);  // two: the other side lets go
  EXPECT_EQ((*left_side.line_ranges)[0].selected, 1);
  EXPECT_EQ((*right_side.line_ranges)[0].selected, 0);
  click(pane::right, 3);  // the filler row facing "four": leave it out
  EXPECT_EQ((*right_side.filler_ranges)[1].selected, 1);
  EXPECT_EQ((*left_side.line_ranges)[1].selected, 0);
  click(pane::left, 0);   // a line in no block
  click(pane::left, 20);  // below the text
  EXPECT_EQ((*left_side.line_ranges)[0].selected, 1);
  EXPECT_EQ(describe_pane_row(pane::right, 3).fill, row_fill::cyan);
  EXPECT_EQ(describe_pane_row(pane::left, 3).fill, row_fill::green);
}

TEST_F(WindowTest, BulkCommandsThroughTheMenus) {
  compare(kLeft, kRight);
  auto trigger = [this](int id, std::size_t which = 0) {
    std::vector<QAction*> found;
    for (QAction* action : window->actions_of(id)) {
      if (!action->associatedObjects().isEmpty() &&
          qobject_cast<QMenu*>(action->associatedObjects().front())) {
        found.push_back(action);
      }
    }
    ASSERT_GT(found.size(), which);
    found[which]->trigger();
  };
  // A click decides block 0 for the right; From Left takes the rest but not that one.
  QTest::mouseClick(window->edit(pane::right), Qt::LeftButton, {},
                    QPoint(10, row_height + row_height / 2));
  trigger(IDM_FROM_LEFT);
  EXPECT_EQ((*right_side.line_ranges)[0].selected, 1);
  EXPECT_EQ((*left_side.line_ranges)[0].selected, 0);
  EXPECT_EQ((*left_side.line_ranges)[1].selected, 1);
  EXPECT_EQ((*left_side.filler_ranges)[2].selected, 1);
  // From Right (from the context menu's copy of the command) overturns nothing.
  trigger(IDM_FROM_RIGHT, 0);
  EXPECT_EQ((*left_side.line_ranges)[1].selected, 1);
  EXPECT_EQ((*right_side.line_ranges)[2].selected, 0);
  trigger(IDM_UNSELECT_ALL, 1);
  for (const range_list* list : {&*left_side.line_ranges, &*left_side.filler_ranges,
                                 &*right_side.line_ranges, &*right_side.filler_ranges}) {
    for (const range_record& r : *list) EXPECT_EQ(r.selected, 0);
  }
}

TEST_F(WindowTest, WriteThroughTheSaveDialogGivesTheChosenText) {
  compare(kLeft, kRight);
  window->run_command(IDM_FROM_RIGHT);
  const auto out = temp.dir() / "merged.txt";
  user.answer_save_file(qpath(out));
  window->run_command(IDM_WRITE);
  EXPECT_EQ(plat::testkit::read_file(out), kRight);
  ASSERT_EQ(user.file_dialogs().size(), 1u);
  EXPECT_TRUE(user.file_dialogs()[0].save);
  EXPECT_TRUE(user.file_dialogs()[0].filter.startsWith("C programs (*.c);;C header files (*.h)"));
  EXPECT_TRUE(user.message_boxes().empty());

  // Over file 1 itself, with one block back on the left: file 1 goes to its backup.
  window->run_command(IDM_UNSELECT_ALL);
  window->run_command(IDM_FROM_LEFT);
  const auto file1 = temp.dir() / "left.txt";
  const auto backup = temp.dir() / "left.bak";
  user.answer_save_file(qpath(file1));
  window->run_command(IDM_WRITE);
  EXPECT_EQ(plat::testkit::read_file(file1), kLeft);
  EXPECT_EQ(plat::testkit::read_file(backup), kLeft);
  // The dialog opens where the last file was written.
  EXPECT_EQ(user.file_dialogs()[1].folder, qpath(temp.dir()));

  // Cancel writes nothing.
  user.answer_save_file(QString());
  window->run_command(IDM_WRITE);
  EXPECT_EQ(user.file_dialogs().size(), 3u);
}

TEST_F(WindowTest, WriteBeforeDiffAndWithOpenBlocksSaysWhy) {
  const auto a = file("a.txt", kLeft);
  ASSERT_TRUE(window->load_file(pane::left, qpath(a)));
  user.answer_save_file(qpath(temp.dir() / "out.txt"));
  user.answer_message(plat::MessageAnswer::Ok);
  window->run_command(IDM_WRITE);
  ASSERT_EQ(user.message_boxes().size(), 1u);
  EXPECT_EQ(user.message_boxes()[0].text, "Files have not been compared yet");
  EXPECT_EQ(user.message_boxes()[0].caption, "Info");

  compare(kLeft, kRight);
  user.answer_save_file(qpath(temp.dir() / "out.txt"));
  user.answer_message(plat::MessageAnswer::Ok);
  window->run_command(IDM_WRITE);
  ASSERT_EQ(user.message_boxes().size(), 2u);
  EXPECT_EQ(user.message_boxes()[1].text, "You have unresolved difference(s) !");
  EXPECT_EQ(user.message_boxes()[1].caption, "Error");
  EXPECT_EQ(user.message_boxes()[1].icon, plat::MessageIcon::Error);
  EXPECT_FALSE(std::filesystem::exists(temp.dir() / "out.txt"));
}

TEST_F(WindowTest, FileDialogsLoadEachSideAndKeepTheirFolders) {
  const auto a = file("a.c", "x\ny\n");
  user.answer_open_file(qpath(a));
  window->run_command(IDM_FILE1);
  EXPECT_EQ(left_side.line_count, 2);
  EXPECT_EQ(window->vertical_bar()->maximum(), 2);
  // A file that cannot be read changes nothing.
  user.answer_open_file(qpath(temp.dir() / "missing.txt"));
  user.answer_message(plat::MessageAnswer::Ok);
  window->run_command(IDM_FILE1);
  EXPECT_EQ(left_side.line_count, 2);
  ASSERT_EQ(user.message_texts().size(), 1u);
  EXPECT_EQ(user.message_texts()[0], "Error opening file\n" + qpath(temp.dir() / "missing.txt") +
                                         ": No such file or directory");
  ASSERT_EQ(user.file_dialogs().size(), 2u);
  EXPECT_FALSE(user.file_dialogs()[0].save);
  EXPECT_EQ(user.file_dialogs()[1].folder, qpath(temp.dir()));
  // File 2's dialog keeps a folder of its own.
  user.answer_open_file(QString());
  window->run_command(IDM_FILE2);
  EXPECT_EQ(user.file_dialogs()[2].folder, QString());
  EXPECT_EQ(right_side.line_count, -1);
}

TEST_F(WindowTest, TabSizeEntryThreeXSetsThreeAndStoresWhatWasTyped) {
  when_modal([](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>("107");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "8");
    edit->setText("3x");
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  window->run_command(IDM_TAB_SIZE);
  EXPECT_EQ(tab_size, 3);
  EXPECT_EQ(plat::profile_get_string("Options", "Tab size", "", SETTINGS_FILE), "3x");
  start();  // the next start reads 3
  EXPECT_EQ(tab_size, 3);

  // Not a number: the dialog closes and nothing changes.
  when_modal([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("107")->setText("x3");
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  window->run_command(IDM_TAB_SIZE);
  EXPECT_EQ(tab_size, 3);
  EXPECT_EQ(plat::profile_get_string("Options", "Tab size", "", SETTINGS_FILE), "3x");
}

TEST_F(WindowTest, FontsFallBackAndTheDialogsStoreTheChoice) {
  // First start: Terminal, which this machine lacks, stands in as a fixed-pitch font of
  // 12 pixels; nothing is written.
  EXPECT_EQ(window->text_font().pixelSize(), 12);
  EXPECT_FALSE(std::filesystem::exists(temp.home()) &&
               !plat::profile_get_string("Font", "Font name", "", SETTINGS_FILE).empty());
  const int title_before = title_height;

  QFont chosen = window->text_font();
  chosen.setPixelSize(30);
  chosen.setWeight(QFont::Bold);
  user.answer_font(chosen);
  window->run_command(IDM_FONT);
  EXPECT_EQ(window->text_font().pixelSize(), 30);
  EXPECT_EQ(row_height, QFontMetrics(window->text_font()).height());
  const font_record stored = read_text_font();
  EXPECT_EQ(stored.point_size, -30);
  EXPECT_EQ(stored.weight, 700);
  EXPECT_EQ(title_height, title_before);

  chosen.setPixelSize(20);
  user.answer_font(chosen);
  window->run_command(IDM_TITLE_FONT);
  EXPECT_EQ(read_title_font().point_size, -20);
  EXPECT_EQ(title_height, QFontMetrics(window->title_font()).height() + 4);
  EXPECT_EQ(window->edit(pane::left)->y(), title_height);

  // Cancel changes nothing.
  user.answer_font(std::nullopt);
  window->run_command(IDM_FONT);
  EXPECT_EQ(window->text_font().pixelSize(), 30);
}

TEST_F(WindowTest, OptionsToggleTheirChecks) {
  compare(kLeft, kRight);
  for (int id : {IDM_COMPRESS_SPACES, IDM_LINE_NUMBERS}) {
    ASSERT_EQ(window->actions_of(id).size(), 1u);
    EXPECT_FALSE(window->actions_of(id)[0]->isChecked());
  }
  window->actions_of(IDM_LINE_NUMBERS)[0]->trigger();
  EXPECT_TRUE(show_line_numbers);
  EXPECT_TRUE(window->actions_of(IDM_LINE_NUMBERS)[0]->isChecked());
  EXPECT_EQ(describe_pane_row(pane::left, 0).text, "1       one");
  window->actions_of(IDM_COMPRESS_SPACES)[0]->trigger();
  EXPECT_TRUE(compress_spaces);
}

TEST_F(WindowTest, AboutAndHelp) {
  when_modal([](QWidget* dialog) {
    EXPECT_EQ(dialog->objectName(), "ABOUT_DIALOG");
    EXPECT_EQ(dialog->windowTitle(), "About TWINCAL");
    auto* title = dialog->findChild<QLabel*>("106");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Twincal v1.26(32)");
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  window->run_command(IDM_ABOUT);

  window->run_command(IDM_HELP_CONTENTS);
  auto* help = window->findChild<QTextBrowser*>("HelpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->toPlainText().contains("Choosing a side"));
}

// A stand-in for the engine while it lives: each run waits until its cancel flag is set
// or this goes, then ends as a failed run would.
class held_engine {
 public:
  held_engine()
      : previous_(set_engine_runner(
            [this](const std::vector<std::string>& /*arguments*/, const std::atomic<bool>* cancel) {
              while (!released_.load() && (cancel == nullptr || !cancel->load())) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
              return 2;
            })) {}
  ~held_engine() {
    released_ = true;
    set_engine_runner(previous_);
  }
  held_engine(const held_engine&) = delete;
  held_engine& operator=(const held_engine&) = delete;

 private:
  std::atomic<bool> released_{false};
  engine_runner previous_;
};

// The files on disk change before the second Diff: the run is cancelled from its
// note, and the window shows what it showed before.
TEST_F(WindowTest, CancelledComparisonLeavesTheDisplayAsItWas) {
  compare(kLeft, kRight);
  window->run_command(IDM_FROM_RIGHT);
  window->run_command(IDM_NEXT);
  const int32_t top_before = top_row;
  const int32_t rows_before = total_rows;

  // Changed files, and an engine that holds every run until it is cancelled (or the test
  // ends), however fast the real one is.
  file("left.txt", "changed\nleft\n");
  file("right.txt", "changed\nright\n");
  const held_engine engine;

  window->comparison().set_note_delay(0);
  window->start_diff();
  ASSERT_TRUE(window->busy());
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  ASSERT_TRUE(wait_until([this] { return window->comparison().note()->isVisible(); }));

  // Mid-run only painting, scrolling and Cancel act.
  for (int id : {IDM_FILE1, IDM_FILE2, IDM_DIFF, IDM_WRITE, IDM_PRINT, IDM_QUIT, IDM_TAB_SIZE,
                 IDM_FONT, IDM_FROM_LEFT}) {
    for (QAction* action : window->actions_of(id)) EXPECT_FALSE(action->isEnabled()) << id;
  }
  for (QAction* action : window->actions_of(IDM_NEXT)) EXPECT_TRUE(action->isEnabled());
  window->run_command(IDM_UNSELECT_ALL);
  EXPECT_EQ((*right_side.line_ranges)[0].selected, 1);
  window->run_command(IDM_BEGINNING);
  EXPECT_EQ(top_row, 0);
  window->run_command(IDM_NEXT);
  EXPECT_EQ(top_row, top_before);

  QTest::mouseClick(window->comparison().note()->findChild<QPushButton*>("cancel"), Qt::LeftButton);
  ASSERT_TRUE(wait_until([this] { return !window->busy(); }));
  EXPECT_EQ(window->comparison().last_status(), comparison_status::cancelled);
  EXPECT_FALSE(window->comparison().note()->isVisible());
  EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(left_side.line_count, 6);
  EXPECT_EQ(right_side.line_count, 6);
  EXPECT_EQ(total_rows, rows_before);
  EXPECT_EQ(top_row, top_before);
  EXPECT_EQ((*right_side.line_ranges)[0].selected, 1);
  EXPECT_EQ(not_compared, 0);
  EXPECT_TRUE(user.message_boxes().empty());
  for (QAction* action : window->actions_of(IDM_DIFF)) EXPECT_TRUE(action->isEnabled());

  // Escape cancels too, on the note and in the window; closing the window mid-run
  // cancels and waits.
  for (QWidget* target :
       {static_cast<QWidget*>(window->comparison().note()), static_cast<QWidget*>(window.get())}) {
    window->start_diff();
    ASSERT_TRUE(wait_until([this] { return window->comparison().note()->isVisible(); }));
    QApplication::setActiveWindow(target);
    ASSERT_TRUE(wait_until([target] { return QApplication::activeWindow() == target; }));
    QTest::keyClick(target, Qt::Key_Escape);
    ASSERT_TRUE(wait_until([this] { return !window->busy(); }));
    EXPECT_EQ(window->comparison().last_status(), comparison_status::cancelled)
        << target->objectName().toStdString();
  }
  window->start_diff();
  ASSERT_TRUE(window->busy());
  window->close();
  EXPECT_FALSE(window->busy());
}

TEST_F(WindowTest, LoadingAFileResetsTheComparisonAndTheScrollRange) {
  compare(kLeft, kRight);
  window->run_command(IDM_FROM_LEFT);
  window->run_command(IDM_END);
  std::string hundred;
  std::string fifty;
  for (int i = 0; i < 100; ++i) hundred += "x\n";
  for (int i = 0; i < 50; ++i) fifty += "y\n";
  ASSERT_TRUE(window->load_file(pane::left, qpath(file("hundred.txt", hundred))));
  EXPECT_EQ(window->vertical_bar()->maximum(), 100);
  EXPECT_EQ(window->vertical_bar()->value(), 1);
  EXPECT_EQ(top_row, 0);
  EXPECT_FALSE(left_side.line_ranges.has_value());
  ASSERT_TRUE(window->load_file(pane::right, qpath(file("fifty.txt", fifty))));
  EXPECT_EQ(window->vertical_bar()->maximum(), 50);  // the file loaded last
  user.answer_save_file(qpath(temp.dir() / "out.txt"));
  user.answer_message(plat::MessageAnswer::Ok);
  window->run_command(IDM_WRITE);
  EXPECT_EQ(user.message_texts(), std::vector<QString>{"Files have not been compared yet"});
}

TEST_F(WindowTest, DiffWithAnEmptyOrMissingSideComparesNothing) {
  const auto a = file("a.txt", kLeft);
  const auto empty = file("empty.txt", "");
  ASSERT_TRUE(window->load_file(pane::left, qpath(a)));
  window->start_diff();  // file 2 not loaded
  EXPECT_FALSE(window->busy());
  ASSERT_TRUE(window->load_file(pane::right, qpath(empty)));
  window->start_diff();
  EXPECT_FALSE(window->busy());
  EXPECT_EQ(not_compared, 1);
  EXPECT_EQ(total_rows, 6);  // the left side's lines
  EXPECT_EQ(window->vertical_bar()->maximum(), 6);
  EXPECT_TRUE(user.message_boxes().empty());
}

TEST_F(WindowTest, IdenticalFilesSayIt) {
  user.answer_message(plat::MessageAnswer::Ok);
  compare(kLeft, kLeft);
  ASSERT_EQ(user.message_boxes().size(), 1u);
  EXPECT_EQ(user.message_boxes()[0].text, "Files are identical");
  EXPECT_EQ(user.message_boxes()[0].caption, "Info");
  EXPECT_EQ(user.message_boxes()[0].icon, plat::MessageIcon::Information);
  EXPECT_EQ(not_compared, 0);
}

TEST_F(WindowTest, CommandLineFilesAreLoadedAndCompared) {
  const auto a = file("a.txt", kLeft);
  const auto b = file("b.txt", kRight);
  window->open_from_command_line(a.string(), b.string());
  ASSERT_TRUE(wait_until([this] { return !window->busy(); }));
  EXPECT_EQ(not_compared, 0);
  EXPECT_EQ(count_ranges(left_side.line_ranges), 3u);
  EXPECT_EQ(left_side.path, a.string());

  // One file, as a desktop start on a single file gives: it is file 1, nothing compared.
  start();
  window->open_from_command_line(b.string(), {});
  EXPECT_FALSE(window->busy());
  EXPECT_EQ(left_side.path, b.string());
  EXPECT_EQ(right_side.line_count, -1);
  EXPECT_EQ(not_compared, 1);
}

// A name that is not valid UTF-8 opens as the bytes given; its title shows replacement
// marks, and a box about it names it the same way.
TEST_F(WindowTest, CommandLineNamesThatAreNotUtf8Open) {
  const auto a = file("left\xff.txt", kLeft);
  const auto b = file("right\xfe.txt", kRight);
  window->open_from_command_line(a.string(), b.string());
  ASSERT_TRUE(wait_until([this] { return !window->busy(); }));
  EXPECT_EQ(not_compared, 0);
  EXPECT_EQ(left_side.path, a.string());
  EXPECT_EQ(right_side.path, b.string());
  EXPECT_EQ(count_ranges(left_side.line_ranges), 3u);
  EXPECT_TRUE(user.message_texts().empty());
  // The same name held in a QString keeps its bytes too.
  ASSERT_TRUE(window->load_file(pane::right, plat::file_name_from_bytes(QByteArray(a.c_str()))));
  EXPECT_EQ(right_side.path, a.string());
}

TEST_F(WindowTest, CommandLineRefusesAPipe) {
  const auto fifo = temp.dir() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto b = file("b.txt", kRight);
  user.answer_message(plat::MessageAnswer::Ok);
  window->open_from_command_line(fifo.string(), b.string());
  EXPECT_FALSE(window->busy());
  EXPECT_EQ(user.message_texts(),
            std::vector<QString>{"Error opening file\n" + qpath(fifo) + ": not a regular file"});
  EXPECT_EQ(left_side.line_count, -1);
}

// A seam that records on which thread each box is shown.
class ThreadRecordingUser final : public plat::UserSeam {
 public:
  std::vector<QThread*> box_threads;
  std::vector<QString> texts;
  plat::MessageAnswer message_box(const plat::MessageBoxRequest& request) override {
    box_threads.push_back(QThread::currentThread());
    texts.push_back(request.text);
    return plat::MessageAnswer::Ok;
  }
  QString open_file_name(QWidget*, const QString&, const QString&, const QString&,
                         QString*) override {
    return {};
  }
  QString save_file_name(QWidget*, const QString&, const QString&, const QString&,
                         QString*) override {
    return {};
  }
  std::optional<QString> input_text(QWidget*, const QString&, const QString&,
                                    const QString&) override {
    return std::nullopt;
  }
  std::optional<QColor> choose_color(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QFont> choose_font(QWidget*, const QFont&, bool) override { return std::nullopt; }
  bool start_program(const QString&, const QStringList&, QString*) override { return false; }
  void beep() override {}
};

// The engine's messages come from the comparison's thread; the box is shown on the
// window's thread, and the engine waits until it is closed.
TEST_F(WindowTest, MessagesFromAnotherThreadAreShownOnTheWindowsThread) {
  ThreadRecordingUser recording;
  plat::ScopedUserSeam installed(recording);
  std::atomic<bool> returned{false};
  std::thread engine([&returned] {
    show_engine_message("b.txt: No such file or directory");
    returned = true;
  });
  ASSERT_TRUE(wait_until([&returned] { return returned.load(); }));
  engine.join();
  ASSERT_EQ(recording.texts.size(), 1u);
  EXPECT_TRUE(recording.texts[0].startsWith("b.txt: No such file or directory"));
  EXPECT_EQ(recording.box_threads[0], QApplication::instance()->thread());
}

// Settings another program (or a damaged file) left far out of range: the window still
// starts, lays out and paints rows of a sane height.
TEST_F(WindowTest, StoredSettingsFarOutOfRange) {
  const std::string long_face(10000, 'F');
  const struct {
    const char* key;
    std::string value;
  } settings[][3] = {
      {{"Tab size", "0"}, {"Point size", "-2147483648"}, {"Font name", long_face}},
      {{"Tab size", "-5"}, {"Point size", "2147483647"}, {"Title Point size", "-2147483648"}},
      {{"Tab size", "1000000"}, {"Weight", "-2147483648"}, {"Title Font name", long_face}},
  };
  for (const auto& set : settings) {
    for (const auto& entry : set) {
      std::error_code error;
      const char* section = std::string_view(entry.key) == "Tab size" ? "Options" : "Font";
      ASSERT_TRUE(
          plat::profile_write_string(section, entry.key, entry.value, SETTINGS_FILE, error));
    }
    start();
    SCOPED_TRACE(set[0].value);
    EXPECT_GE(row_height, 1);
    EXPECT_LE(row_height, 1000);
    EXPECT_LE(title_height, 1000);
    compare("a\tb\tc\n" + std::string(300, '\t') + "x\n", "a\tb\tc\ny\n");
    ASSERT_TRUE(sides_have_blocks());
    const QImage pane_picture = window->edit(pane::left)->grab().toImage();
    EXPECT_FALSE(pane_picture.isNull());
    EXPECT_LE(pane_line_text(left_side, 1, false).size(), EXPANDED_LINE_ROOM - 1);
  }
}

// The options from the menu: checked as stored, stored at once, the marks painted in the
// stronger shade of the block and gone with the option.
TEST_F(WindowTest, OptionsAreStoredAndTheMarksPainted) {
  for (const int id :
       {IDM_IGNORE_CASE, IDM_IGNORE_WHITE_SPACE, IDM_IGNORE_SPACE_AMOUNT, IDM_IGNORE_BLANK_LINES}) {
    EXPECT_FALSE(window->actions_of(id)[0]->isChecked()) << id;
  }
  EXPECT_TRUE(window->actions_of(IDM_CHANGES_WITHIN_LINES)[0]->isChecked());
  window->run_command(IDM_IGNORE_CASE);
  EXPECT_TRUE(window->actions_of(IDM_IGNORE_CASE)[0]->isChecked());
  EXPECT_EQ(plat::profile_get_string("Options", "Ignore case", "", SETTINGS_FILE), "1");
  EXPECT_EQ(plat::profile_get_string("Options", "Changes within lines", "", SETTINGS_FILE), "1");
  start();  // a new window reads them back
  EXPECT_TRUE(window->actions_of(IDM_IGNORE_CASE)[0]->isChecked());
  EXPECT_TRUE(compare_options.ignore_case);

  compare("same\nkeep OLD here\n", "same\nkeep NEW here\n");
  ASSERT_TRUE(sides_have_blocks());
  DiffEdit* edit = window->edit(pane::left);
  const QFontMetrics metrics(edit->font());
  // "keep " and " here" unmarked (green behind the letters), "OLD" marked.
  const QColor green(0, 255, 0), marked(0, 170, 0);
  const auto shade_at = [&](int column) {
    // The background of a character cell: the colour found most often across it.
    const QImage image = edit->grab().toImage();
    const int left = metrics.horizontalAdvance(QString(column, QLatin1Char('x')));
    const int right = metrics.horizontalAdvance(QString(column + 1, QLatin1Char('x')));
    int greens = 0, marks = 0;
    for (int x = left; x < right; ++x) {
      for (int yy = row_height; yy < 2 * row_height; ++yy) {
        const QColor c(image.pixel(x, yy));
        greens += c == green ? 1 : 0;
        marks += c == marked ? 1 : 0;
      }
    }
    return marks > greens ? marked : green;
  };
  EXPECT_EQ(shade_at(1), green);
  EXPECT_EQ(shade_at(6), marked);
  EXPECT_EQ(shade_at(10), green);
  window->run_command(IDM_CHANGES_WITHIN_LINES);
  EXPECT_EQ(plat::profile_get_string("Options", "Changes within lines", "", SETTINGS_FILE), "0");
  EXPECT_EQ(shade_at(6), green);
}

// Row `row` of a pane's picture: the colour most of it has (the fill behind the text) and
// whether anything else (the text) is drawn on the row.
std::pair<QColor, bool> row_colours(const QImage& picture, int row) {
  std::map<QRgb, int> counts;
  for (int y = row * row_height; y < (row + 1) * row_height && y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
  }
  if (counts.empty()) return {QColor(), false};
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  return {QColor(most->first), counts.size() > 1};
}

// A binary file (NUL bytes, no line ends in 10 MB) against a text file: loaded, compared,
// painted and scrolled sideways like any other, each line cut for the display only.
TEST_F(WindowTest, ABinaryFileWithAVeryLongLine) {
  std::string binary(std::size_t{10} << 20, 'b');
  for (std::size_t i = 0; i < binary.size(); i += 97) binary[i] = '\0';
  compare(binary, "text\n");
  ASSERT_TRUE(sides_have_blocks());
  EXPECT_EQ(left_side.line_count, 1);
  EXPECT_EQ(left_side.lines[0].size(), binary.size());
  window->run_command(IDM_LINE_NUMBERS);
  window->run_command(IDM_CHANGES_WITHIN_LINES);  // the block's own colour only
  // The one row is painted green, with its number and text drawn over it.
  const QImage picture = window->edit(pane::left)->grab().toImage();
  EXPECT_EQ(row_colours(picture, 0), (std::pair{QColor(0, 255, 0), true}));
  EXPECT_EQ(row_colours(picture, 1).first, QColor(255, 255, 255));
  EXPECT_LE(pane_line_text(left_side, 0, false).size(), EXPANDED_LINE_ROOM - 1);
}

// 50,000 blocks: every row of the far end reached by the keys and painted.
TEST_F(WindowTest, FiftyThousandBlocksScrollAndPaint) {
  std::string left;
  std::string right;
  for (int i = 0; i < 50000; ++i) {
    const std::string same = "same " + std::to_string(i) + "\n";
    left += same + "left " + std::to_string(i) + "\n";
    right += same + "right " + std::to_string(i) + "\n";
  }
  compare(left, right);
  ASSERT_EQ(count_ranges(left_side.line_ranges), 50000u);
  window->run_command(IDM_END);
  EXPECT_GT(top_row, 99000);
  window->run_command(IDM_LAST);
  EXPECT_EQ(block_of_row(left_side, row_to_line(top_row, left_side.filler_ranges), false), 49999);
  // Every row on the page painted as its description says: a changed line green with
  // text on it, a common line white with text.
  for (pane which : {pane::left, pane::right}) {
    const QImage picture = window->edit(which)->grab().toImage();
    const std::vector<pane_row> rows = describe_pane_rows(which, 0, page_rows - 1);
    ASSERT_FALSE(rows.empty());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const rgb fill = fill_color(rows[k].fill);
      EXPECT_EQ(row_colours(picture, static_cast<int>(k)),
                (std::pair{QColor(fill.red, fill.green, fill.blue), true}))
          << k;
    }
  }
  window->run_command(IDM_FROM_RIGHT);
  EXPECT_EQ((*right_side.line_ranges)[49999].selected, 1);
}

// The sample pair after Diff, one block taken from each side, saved for a person to look at.
TEST_F(WindowTest, RenderedWindowWithTheSamples) {
  const std::string samples = TWINCAL_SAMPLES_DIR;
  ASSERT_TRUE(window->load_file(pane::left, QString::fromStdString(samples + "/left.txt")));
  ASSERT_TRUE(window->load_file(pane::right, QString::fromStdString(samples + "/right.txt")));
  diff();
  ASSERT_GT(count_ranges(left_side.line_ranges), 1u);
  // Take the first block from the right by clicking it; the others stay open.
  const int32_t row = find_block_start(0, search_direction::next);
  ASSERT_GT(row, 0);
  QTest::mouseClick(window->edit(pane::right), Qt::LeftButton, {},
                    QPoint(10, (row - 1) * row_height + row_height / 2));
  const QImage picture = window->grab().toImage();
  EXPECT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromLatin1(TWINCAL_PICTURE_DIR "/twincal-window.png")));
}

}  // namespace
}  // namespace twincal::testing
