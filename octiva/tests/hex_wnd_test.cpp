// The hex window on the offscreen platform: keys, typing, mouse, auto-scroll and the
// status texts, over a real piece file.
#include <QFontDatabase>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "octiva/core/row_text.h"
#include "octiva/tests/piece_file_fixtures.h"
#include "octiva/ui/hex_wnd.h"
#include "scripted_user.h"

namespace octiva {

using plat::testkit::TempHomeTest;

namespace {

QFont test_font() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(13);
  return font;
}

class HexWndTest : public TempHomeTest {
 protected:
  void open(const std::vector<std::uint8_t>& bytes, int fixed_columns = 16) {
    path = temp.write_file("data.bin", as_string(bytes)).string();
    ASSERT_TRUE(file.Open(path, open_read_write));
    hex.SetViewFont(test_font());
    hex.resize(900, 300);
    hex.SetFixedColumns(fixed_columns);
    hex.SetDataSource(&file);
    hex.show();
    hex.setFocus();
    QCoreApplication::processEvents();
  }
  std::uint8_t byte_at(std::int32_t offset) {
    std::uint8_t b = 0;
    file.Seek(offset, CFile::begin);
    file.Read(&b, 1);
    return b;
  }
  void keys(const char* text) { QTest::keyClicks(&hex, QString::fromLatin1(text)); }
  QPoint cell(std::int32_t offset, bool hex_pane, int nibble = 0) {
    const PixelPoint p = hex.Layout().caret_point(offset, hex_pane, nibble);
    return {p.x + 2, p.y + 4};
  }

  std::string path;
  CPieceFile file;
  CHexWnd hex;
  plat::testing::ScriptedUser user;

 public:
  HexWndTest() { user.answer_unscripted_boxes_with_default(); }
};

TEST_F(HexWndTest, TypingHexDigitsOverwritesNibblesAndMovesOn) {
  open(std::vector<std::uint8_t>(64, 0));
  int changed = 0;
  QObject::connect(&hex, &CHexWnd::changed, [&] { ++changed; });
  keys("41");
  EXPECT_EQ(byte_at(0), 0x41);
  EXPECT_EQ(hex.CaretOffset(), 1);
  EXPECT_EQ(hex.CaretNibble(), 0);
  EXPECT_EQ(changed, 2);
  keys("fg");  // "f" is "F"; "g" is ignored
  EXPECT_EQ(byte_at(1), 0xF0);
  EXPECT_EQ(hex.CaretNibble(), 1);
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(file.Pieces().size(), 1u) << "overwrites live in one memory block";
}

TEST_F(HexWndTest, TheLastByteKeepsTheCaretOnItsLowDigit) {
  open(std::vector<std::uint8_t>(20, 0));
  QTest::keyClick(&hex, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(hex.CaretOffset(), 19);
  EXPECT_EQ(hex.CaretNibble(), 1);
  keys("7");
  keys("8");
  EXPECT_EQ(byte_at(19), 0x08);
  EXPECT_EQ(hex.CaretOffset(), 19);
  EXPECT_EQ(hex.CaretNibble(), 1);
}

TEST_F(HexWndTest, ArrowsAndSelectionKeys) {
  open(counting_bytes(1000));
  for (int i = 0; i < 11; ++i) QTest::keyClick(&hex, Qt::Key_Right);
  EXPECT_EQ(hex.CaretOffset(), 5);
  EXPECT_EQ(hex.CaretNibble(), 1);
  QTest::keyClick(&hex, Qt::Key_Right);
  EXPECT_EQ(hex.CaretOffset(), 6);
  EXPECT_EQ(hex.CaretNibble(), 0);
  QTest::keyClick(&hex, Qt::Key_Left);
  EXPECT_EQ(hex.CaretOffset(), 5);
  EXPECT_EQ(hex.CaretNibble(), 1);

  QTest::keyClick(&hex, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(&hex, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(hex.GetSelection(), (std::pair<std::int32_t, std::int32_t>{0, 999}))
      << "every byte but the last";
  EXPECT_NE(hex.Layout().top_offset, 0) << "the caret's row was scrolled into view";
  QTest::keyClick(&hex, Qt::Key_Escape);
  EXPECT_EQ(hex.GetSelection().second, 0);
  QTest::keyClick(&hex, Qt::Key_PageUp);
  EXPECT_EQ(hex.CaretOffset(), 999 - hex.Layout().page_bytes());
  QTest::keyClick(&hex, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(hex.GetSelection().second, 16);
  QTest::keyClick(&hex, Qt::Key_Up);
  EXPECT_EQ(hex.GetSelection().second, 0) << "a move without Shift collapses the selection";
}

TEST_F(HexWndTest, TabSwitchesPanesAndCharactersReplaceBytes) {
  open(std::vector<std::uint8_t>(40, 0));
  QTest::keyClick(&hex, Qt::Key_Tab);
  EXPECT_FALSE(hex.HexPaneActive());
  EXPECT_EQ(hex.CaretOffset(), 0);
  QTest::keyClicks(&hex, QStringLiteral("AB"), Qt::ShiftModifier);
  EXPECT_EQ(byte_at(0), 'A');
  EXPECT_EQ(byte_at(1), 'B');
  EXPECT_EQ(hex.GetSelection(), (std::pair<std::int32_t, std::int32_t>{0, 2}))
      << "typing with Shift extends the selection";
  QTest::keyClicks(&hex, QStringLiteral("z"));
  QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xE9)));
  QCoreApplication::sendEvent(&hex, &accented);
  EXPECT_EQ(byte_at(2), 'z');
  EXPECT_EQ(byte_at(3), 0xE9);
  QTest::keyClick(&hex, Qt::Key_Tab);
  EXPECT_TRUE(hex.HexPaneActive());
  EXPECT_EQ(hex.CaretOffset(), 4);
}

// Delete and Alt combinations are commands: with no command bound to them (or one that is
// disabled) they reach the window, yet must not type their DEL or letter over a byte.
TEST_F(HexWndTest, CommandKeysTypeNothing) {
  open(std::vector<std::uint8_t>(16, 0));
  for (bool hex_pane : {true, false}) {
    if (hex.HexPaneActive() != hex_pane) QTest::keyClick(&hex, Qt::Key_Tab);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QCoreApplication::sendEvent(&hex, &del);
    QTest::keyClick(&hex, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(&hex, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(&hex, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(&hex, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(byte_at(0), 0) << (hex_pane ? "hex pane" : "character pane");
    EXPECT_EQ(hex.CaretOffset(), 0);
  }
  EXPECT_TRUE(user.message_boxes().empty());
}

TEST_F(HexWndTest, TypingIntoAReadOnlyFileIsRefusedWithAMessage) {
  open(std::vector<std::uint8_t>(16, 0));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  hex.SetDataSource(&file);
  EXPECT_TRUE(hex.AttrReadOnly());
  keys("4");
  EXPECT_EQ(user.message_texts(), (std::vector<QString>{QStringLiteral("The data is read only")}));
  EXPECT_EQ(byte_at(0), 0);
  EXPECT_EQ(hex.CaretOffset(), 0);
}

TEST_F(HexWndTest, TypingIntoEmptyDataReportsTheFileError) {
  open({});
  keys("4");
  ASSERT_EQ(user.message_boxes().size(), 1u);
  EXPECT_EQ(user.message_boxes()[0].text,
            QStringLiteral("An attempt was made to access %1 past its end.")
                .arg(QString::fromStdString(path)));
  EXPECT_EQ(file.GetLength(), 0);
}

TEST_F(HexWndTest, ClicksPlaceTheCaretAndShiftClickExtends) {
  open(counting_bytes(500));
  QTest::mouseClick(hex.viewport(), Qt::LeftButton, {}, cell(37, true, 1));
  EXPECT_EQ(hex.CaretOffset(), 37);
  EXPECT_EQ(hex.CaretNibble(), 1);
  EXPECT_EQ(hex.AnchorOffset(), 37);
  QTest::mouseClick(hex.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(70, false));
  EXPECT_FALSE(hex.HexPaneActive());
  EXPECT_EQ(hex.GetSelection(), (std::pair<std::int32_t, std::int32_t>{37, 33}));
  QTest::mouseClick(hex.viewport(), Qt::LeftButton, {}, QPoint(5, cell(48, true).y()));
  EXPECT_EQ(hex.CaretOffset(), 48) << "the address column means the row's first byte";
  EXPECT_EQ(hex.CaretNibble(), 0);
  EXPECT_TRUE(hex.HexPaneActive());
}

TEST_F(HexWndTest, DraggingBelowTheWindowScrollsOneTwoThreeRows) {
  open(counting_bytes(std::size_t{16} * 1000));
  bool button = true;
  QPoint pointer(cell(0, true).x(), hex.viewport()->height() + 20);
  hex.primary_button_down = [&] { return button; };
  hex.cursor_position = [&] { return pointer; };
  QTest::mousePress(hex.viewport(), Qt::LeftButton, {}, cell(0, true));
  ASSERT_TRUE(hex.Dragging());
  QMouseEvent move(QEvent::MouseMove, QPointF(pointer),
                   QPointF(hex.viewport()->mapToGlobal(pointer)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(hex.viewport(), &move);
  EXPECT_EQ(hex.Layout().top_offset, 16) << "the first tick runs at once";
  EXPECT_EQ(hex.AutoscrollStep(), 2);
  hex.OnAutoscrollTick();
  EXPECT_EQ(hex.Layout().top_offset, 16 + 32);
  hex.OnAutoscrollTick();
  EXPECT_EQ(hex.Layout().top_offset, 16 + 32 + 48);
  EXPECT_EQ(hex.AnchorOffset(), 0);
  EXPECT_GE(hex.CaretOffset(), hex.Layout().top_offset + 16 * (hex.Layout().rows_per_page - 1))
      << "the selection follows the pointer to the last row";
  button = false;
  hex.OnAutoscrollTick();
  EXPECT_EQ(hex.AutoscrollStep(), 0) << "a released button stops the timer";
  QTest::mouseRelease(hex.viewport(), Qt::LeftButton, {}, cell(0, true));
  EXPECT_FALSE(hex.Dragging());
}

TEST_F(HexWndTest, ScrollBarCountsRowsAndTheEndShowsTheLastRowLast) {
  open(counting_bytes(16 * 100 + 5));
  QScrollBar* bar = hex.verticalScrollBar();
  const int rows = hex.Layout().rows_per_page;
  EXPECT_EQ(bar->pageStep(), rows);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(hex.Layout().top_offset, 16 * (100 - (rows - 1)));
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(hex.Layout().top_offset, 16 * (100 - rows));
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(hex.Layout().top_offset, 0);
}

TEST_F(HexWndTest, StatusTextsFollowTheCaretAndSelection) {
  open(counting_bytes(1000));
  hex.SetCaret(255, true);
  hex.SetAnchor(255);
  EXPECT_EQ(offset_pane_text(static_cast<std::uint32_t>(hex.CaretOffset())), "Ofs 255  0xFF");
  hex.SetAnchor(271);
  EXPECT_EQ(selection_pane_text(static_cast<std::uint32_t>(hex.GetSelection().second)),
            "Sel 16  0x10");
}

// One rendered case: a selection ending at a row's last byte highlights the hex digits
// and the spaces between them, not the space after the last byte.
TEST_F(HexWndTest, SelectionHighlightOnTheRenderedRow) {
  open(counting_bytes(256));
  hex.SetCaret(4, false);
  hex.SetAnchor(16);
  hex.clearFocus();  // no caret in the picture
  QCoreApplication::processEvents();
  const QImage image = hex.viewport()->grab().toImage();
  const QColor highlight = hex.palette().color(QPalette::Highlight);
  const HexLayout& l = hex.Layout();
  auto colour_at_column = [&](int column) {
    // The cell's top pixel row: above every glyph, so only the background shows.
    return image.pixelColor(3 + column * l.char_width + l.char_width / 2, 2).rgb();
  };
  EXPECT_EQ(colour_at_column(10 + 3 * 4 - 1), hex.palette().color(QPalette::Base).rgb())
      << "before the selection";
  EXPECT_EQ(colour_at_column(10 + 3 * 4), highlight.rgb());
  EXPECT_EQ(colour_at_column(10 + 3 * 15 + 1), highlight.rgb()) << "last selected digit";
  EXPECT_EQ(colour_at_column(10 + 3 * 15 + 2), hex.palette().color(QPalette::Base).rgb())
      << "the space after the last selected byte";
  EXPECT_EQ(colour_at_column(l.char_column + 5), highlight.rgb());
  EXPECT_EQ(colour_at_column(l.char_column + 3), hex.palette().color(QPalette::Base).rgb());
  // The caret byte's character is marked in button colours while the hex pane types.
  EXPECT_EQ(colour_at_column(l.char_column + 4), hex.palette().color(QPalette::Button).rgb());
}

}  // namespace

}  // namespace octiva
