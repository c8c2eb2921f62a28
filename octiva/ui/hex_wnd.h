#pragma once
// The hex window: paints the rows of a document (address, hex bytes, characters) at the
// pixel positions HexLayout gives, owns the caret, the selection and the top row, and
// turns keys and the mouse into caret moves and typed bytes. It reads and writes the
// data only through the document's piece file.

#include <cstdint>
#include <functional>
#include <utility>

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <QPoint>
#include <QTimer>

#include "octiva/core/caret_moves.h"
#include "octiva/core/caret_selection.h"
#include "octiva/core/hex_layout.h"

namespace octiva {

class CPieceFile;

class CHexWnd : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int control_id = 1;
  static constexpr int notify_changed = 0x300;
  // The auto-scroll timer: every 100 ms while a drag is outside the window.
  static constexpr int autoscroll_timer_id = 7654;
  static constexpr int autoscroll_period_ms = 100;

  explicit CHexWnd(QWidget* parent = nullptr);
  ~CHexWnd() override;

  void SetDataSource(CPieceFile* file);
  CPieceFile* DataSource() const { return file_; }
  void SetFixedColumns(int columns);
  void SetViewFont(const QFont& font);
  const QFont& ViewFont() const { return font_; }
  void SetHexAddress(bool hex) { hex_address_ = hex; }
  void SetUpperCharacters(bool upper) { upper_characters_ = upper; }

  void Relayout(bool measure);
  bool ScrollTo(std::int32_t new_top);
  bool IsVisible(std::int32_t offset) const { return layout_.is_visible(offset); }
  void InvalidateRange(std::int32_t a, std::int32_t b);

  // The selection: from the smaller of caret and anchor, as long as their distance.
  std::pair<std::int32_t, std::int32_t> GetSelection() const;
  void SetCaret(std::int64_t offset, bool scroll);
  void SetAnchor(std::int64_t offset);
  void UpdateCaret(bool show);

  const HexLayout& Layout() const { return layout_; }
  const CaretSelection& Caret() const { return caret_; }
  std::int32_t CaretOffset() const { return caret_.caret_offset(); }
  int CaretNibble() const { return caret_.nibble(); }
  bool HexPaneActive() const { return caret_.hex_pane(); }
  std::int32_t AnchorOffset() const { return caret_.anchor_offset(); }
  bool Dragging() const { return dragging_; }
  int AutoscrollStep() const { return autoscroll_step_; }
  bool AttrReadOnly() const { return attr_read_only_; }
  QSize sizeHint() const override;

  // One tick of timer 7654; public so that a test can step the auto-scroll.
  void OnAutoscrollTick();
  // Where the pointer and its primary button are; tests replace them.
  std::function<bool()> primary_button_down;
  std::function<QPoint()> cursor_position;  // in viewport coordinates

 Q_SIGNALS:
  // A byte was typed over (notification 0x300 to the view).
  void changed();
  // Caret or selection moved; the status panes follow.
  void caretMoved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void OnKeyDown(CaretKey key, bool ctrl, bool shift);
  void OnChar(char32_t code, bool shift);
  void OnLButtonDown(bool shift, QPoint at);
  void DragTo(QPoint at, int step);
  void OnScrollBarValue(int value);
  void ConfigureScrollBar();
  void InvalidateRect(const PixelRect& rect);
  QRect CaretRect() const;
  void UpdateCaretPixels();
  void DrawCells(QPainter& painter, int column, int y, const QString& text, int from, int count,
                 const QColor& text_color, const QColor& background);

  CPieceFile* file_ = nullptr;
  QFont font_;
  HexLayout layout_;
  CaretSelection caret_;
  bool hex_address_ = true;
  bool upper_characters_ = false;
  int fixed_columns_ = 0;
  bool dragging_ = false;
  bool attr_read_only_ = false;
  int autoscroll_step_ = 0;

  // The caret, drawn by this window: whether it exists (focus), is shown, and where.
  bool caret_created_ = false;
  bool caret_shown_ = false;
  bool blink_on_ = true;
  QPoint caret_point_;
  QTimer blink_timer_;
  QBasicTimer autoscroll_timer_;
  // Whether a whole string drawn in the font lands every character on the column grid.
  bool uniform_advance_ = true;
};

}  // namespace octiva
