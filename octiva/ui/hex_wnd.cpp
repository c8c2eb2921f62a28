#include "octiva/ui/hex_wnd.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "octiva/core/piece_file.h"
#include "octiva/core/row_text.h"
#include "octiva/framework/error_report.h"
#include "octiva/ui/octiva_title.h"
#include "octiva/ui/pane_text.h"
#include "plat/code_page.h"
#include "plat/user_seam.h"

namespace octiva {

namespace {

QRect to_qrect(const PixelRect& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

}  // namespace

CHexWnd::CHexWnd(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QString::number(control_id));
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setCursor(Qt::IBeamCursor);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  primary_button_down = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
  cursor_position = [this] { return viewport()->mapFromGlobal(QCursor::pos()); };
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CHexWnd::OnScrollBarValue);
  const int flash = QApplication::cursorFlashTime();
  if (flash > 0) {
    blink_timer_.setInterval(flash / 2);
    connect(&blink_timer_, &QTimer::timeout, this, [this] {
      blink_on_ = !blink_on_;
      UpdateCaretPixels();
    });
  }
  Relayout(true);
}

CHexWnd::~CHexWnd() = default;

QSize CHexWnd::sizeHint() const {
  return {640, 400};
}

void CHexWnd::SetDataSource(CPieceFile* file) {
  file_ = file;
  if (file_) {
    attr_read_only_ = CFile::HasReadOnlyAttribute(file_->GetFilePath());
    layout_.data_length = static_cast<std::int32_t>(file_->GetLength());
    Relayout(false);
  }
}

void CHexWnd::SetFixedColumns(int columns) {
  fixed_columns_ = columns;
  Relayout(false);
}

void CHexWnd::SetViewFont(const QFont& font) {
  font_ = font;
  Relayout(true);
  if (hasFocus()) {
    UpdateCaret(false);
    caret_created_ = true;
    UpdateCaret(true);
  }
}

void CHexWnd::Relayout(bool measure) {
  if (measure) {
    const QFontMetrics metrics(font_);
    layout_.char_height = std::max(metrics.height(), 1);
    layout_.char_width = std::max(metrics.horizontalAdvance(QLatin1Char('0')), 1);
    const QString probe(64, QLatin1Char('0'));
    uniform_advance_ = metrics.horizontalAdvance(probe) == 64 * layout_.char_width;
  }
  layout_.relayout(viewport()->width(), viewport()->height(), fixed_columns_);
  ConfigureScrollBar();
}

void CHexWnd::ConfigureScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  const QSignalBlocker block(bar);
  // The bar counts rows: 0 to data_length / bytes_per_row with a page of rows_per_page,
  // which in Qt's terms (a maximum that excludes the page) ends a page earlier.
  const int rows = layout_.data_length / layout_.bytes_per_row;
  bar->setRange(0, std::max(rows - layout_.rows_per_page + 1, 0));
  bar->setPageStep(layout_.rows_per_page);
  bar->setSingleStep(1);
  bar->setValue(layout_.top_offset / layout_.bytes_per_row);
}

void CHexWnd::OnScrollBarValue(int value) {
  ScrollTo(static_cast<std::int32_t>(std::int64_t{value} * layout_.bytes_per_row));
}

void CHexWnd::scrollContentsBy(int, int) {
  // Scrolling is done by ScrollTo, in whole rows.
}

bool CHexWnd::ScrollTo(std::int32_t new_top) {
  new_top = layout_.clamp_top(new_top);
  if (new_top == layout_.top_offset) {
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(layout_.top_offset / layout_.bytes_per_row);
    return false;
  }
  {
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(new_top / layout_.bytes_per_row);
  }
  const int rows = (layout_.top_offset - new_top) / layout_.bytes_per_row;
  const QRect old_caret = CaretRect();
  if (std::abs(rows) < layout_.rows_per_page) {
    viewport()->scroll(0, rows * layout_.char_height, to_qrect(layout_.scroll_band()));
    // The caret's pixels moved with the rows; they are painted again where they went.
    viewport()->update(old_caret.translated(0, rows * layout_.char_height));
  } else {
    viewport()->update();
  }
  layout_.top_offset = new_top;
  UpdateCaret(caret_created_);
  Q_EMIT caretMoved();
  return true;
}

void CHexWnd::InvalidateRect(const PixelRect& rect) {
  viewport()->update(to_qrect(rect));
}

void CHexWnd::InvalidateRange(std::int32_t a, std::int32_t b) {
  InvalidateRect(layout_.invalidate_rect(a, b));
}

std::pair<std::int32_t, std::int32_t> CHexWnd::GetSelection() const {
  return caret_.selection();
}

void CHexWnd::SetCaret(std::int64_t offset, bool scroll) {
  CaretSelection moved = caret_;
  moved.set_caret(layout_, offset);
  if (scroll) {
    const std::int32_t top = layout_.clamp_top(layout_.top_offset, true, moved.caret_offset());
    if (top != layout_.top_offset) ScrollTo(top);
  }
  InvalidateRange(moved.caret_offset(), caret_.caret_offset());
  caret_ = moved;
  UpdateCaret(caret_created_);
  Q_EMIT caretMoved();
}

void CHexWnd::SetAnchor(std::int64_t offset) {
  const std::int32_t old_anchor = caret_.anchor_offset();
  caret_.set_anchor(layout_, offset);
  InvalidateRange(caret_.anchor_offset(), old_anchor);
  Q_EMIT caretMoved();
}

QRect CHexWnd::CaretRect() const {
  return QRect(caret_point_, QSize(layout_.char_width, layout_.char_height));
}

void CHexWnd::UpdateCaretPixels() {
  if (caret_shown_) viewport()->update(CaretRect());
}

void CHexWnd::UpdateCaret(bool show) {
  if (show && caret_created_ && IsVisible(caret_.caret_offset())) {
    const PixelPoint p =
        layout_.caret_point(caret_.caret_offset(), caret_.hex_pane(), caret_.nibble());
    const QPoint point(p.x, p.y);
    if (caret_shown_ && point == caret_point_) return;
    if (caret_shown_) viewport()->update(CaretRect());
    caret_point_ = point;
    caret_shown_ = true;
    blink_on_ = true;
    viewport()->update(CaretRect());
    if (blink_timer_.interval() > 0) blink_timer_.start();
  } else if (caret_shown_) {
    viewport()->update(CaretRect());
    caret_shown_ = false;
    blink_timer_.stop();
  }
}

void CHexWnd::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  caret_created_ = true;
  UpdateCaret(true);
}

void CHexWnd::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  UpdateCaret(false);
  caret_created_ = false;
}

bool CHexWnd::focusNextPrevChild(bool) {
  return false;  // Tab switches panes here, it does not leave the window
}

void CHexWnd::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (!isMinimized()) Relayout(false);
  UpdateCaret(caret_created_);
}

void CHexWnd::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) viewport()->update();
}

void CHexWnd::DrawCells(QPainter& painter, int column, int y, const QString& text, int from,
                        int count, const QColor& text_color, const QColor& background) {
  if (count <= 0) return;
  const int cw = layout_.char_width;
  const int x = HexLayout::left_margin + column * cw;
  painter.fillRect(QRect(x, y, count * cw, layout_.char_height), background);
  painter.setPen(text_color);
  const int baseline = y + QFontMetrics(font_).ascent();
  if (uniform_advance_) {
    painter.drawText(QPoint(x, baseline), text.mid(from, count));
  } else {
    for (int i = 0; i < count; ++i)
      painter.drawText(QPoint(x + i * cw, baseline), text.at(from + i));
  }
}

void CHexWnd::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPalette& pal = palette();
  const QColor window = pal.color(QPalette::Base);
  const QColor window_text = pal.color(QPalette::Text);
  const QRect paint = event->rect();
  painter.setFont(font_);
  if (file_) {
    const auto [first_row, end_row] = layout_.paint_rows(paint.top(), paint.top() + paint.height());
    if (first_row < end_row) {
      const int bpr = layout_.bytes_per_row;
      std::int64_t row_offset = std::int64_t{first_row} * bpr + layout_.top_offset;
      const auto [lo, selected] = caret_.selection();
      const std::int32_t hi = lo + selected;
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(bpr));
      // Only the columns in the paint rectangle are formatted and drawn: with thousands of
      // fixed columns a row is far wider than any window.
      const int cw = layout_.char_width;
      const int first_column = std::max((paint.left() - HexLayout::left_margin) / cw - 1, 0);
      const int end_column =
          std::min((paint.right() - HexLayout::left_margin) / cw + 2, layout_.row_width());
      try {
        const bool positioned = row_offset <= layout_.data_length;
        if (positioned) file_->Seek(row_offset, CFile::begin);
        for (int i = first_row; i < end_row; ++i) {
          const int n =
              positioned
                  ? static_cast<int>(file_->Read(bytes.data(), static_cast<std::uint32_t>(bpr)))
                  : 0;
          const QString text = pane_text(
              format_row_columns(static_cast<std::int32_t>(row_offset), bytes.data(), n, bpr,
                                 hex_address_, upper_characters_, first_column, end_column));
          const int y = layout_.char_height * i + HexLayout::top_margin;
          auto cells = [&](int column, int count, const QColor& fg, const QColor& bg) {
            const int from = std::max(column, first_column);
            const int to = std::min(column + count, end_column);
            if (from < to)
              DrawCells(painter, from, y, text, from - first_column, to - from, fg, bg);
          };
          cells(first_column, end_column - first_column, window_text, window);
          const RowHighlight h =
              selection_in_row(lo, hi, static_cast<std::int32_t>(row_offset), bpr);
          if (h.hex_count > 0) {
            const QColor fg = pal.color(QPalette::HighlightedText);
            const QColor bg = pal.color(QPalette::Highlight);
            cells(h.hex_column, h.hex_count, fg, bg);
            cells(h.char_column, h.char_count, fg, bg);
          }
          const std::int64_t in_row = std::int64_t{caret_.caret_offset()} - row_offset;
          if (in_row >= 0 && in_row < bpr) {
            const QColor fg = pal.color(QPalette::ButtonText);
            const QColor bg = pal.color(QPalette::Button);
            const int k = static_cast<int>(in_row);
            if (caret_.hex_pane())
              cells(layout_.char_column + k, 1, fg, bg);
            else
              cells(3 * k + 10, 2, fg, bg);
          }
          row_offset += bpr;
        }
      } catch (const CFileException&) {
        // A row that cannot be read stays blank; the command that reads it reports why.
      }
    }
  }
  if (caret_shown_ && blink_on_) {
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(CaretRect(), Qt::white);
  }
}

void CHexWnd::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  std::optional<CaretKey> key;
  switch (event->key()) {
    case Qt::Key_PageUp:
      key = CaretKey::PageUp;
      break;
    case Qt::Key_PageDown:
      key = CaretKey::PageDown;
      break;
    case Qt::Key_End:
      key = CaretKey::End;
      break;
    case Qt::Key_Home:
      key = CaretKey::Home;
      break;
    case Qt::Key_Left:
      key = CaretKey::Left;
      break;
    case Qt::Key_Up:
      key = CaretKey::Up;
      break;
    case Qt::Key_Right:
      key = CaretKey::Right;
      break;
    case Qt::Key_Down:
      key = CaretKey::Down;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      OnChar(9, shift);
      return;
    case Qt::Key_Escape:
      OnChar(27, shift);
      return;
    default:
      break;
  }
  if (key) {
    OnKeyDown(*key, ctrl, shift);
    return;
  }
  // Only keys that type a character reach OnChar. Delete carries the DEL character in
  // its text and Alt combinations carry their letter, but neither types a byte: they are
  // commands, whether or not a command is bound to them just now.
  const QString text = event->text();
  const bool command_key = ctrl || (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) ||
                           event->key() == Qt::Key_Delete;
  if (text.isEmpty() || command_key) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  OnChar(text.at(0).unicode(), shift);
}

void CHexWnd::OnKeyDown(CaretKey key, bool ctrl, bool shift) {
  const CaretPlace place = caret_.key_target(layout_, key, ctrl);
  if (place == caret_.place() && IsVisible(caret_.caret_offset())) return;
  const std::int32_t top = layout_.clamp_top(layout_.top_offset, true, place.offset);
  if (top != layout_.top_offset) ScrollTo(top);
  InvalidateRange(place.offset, caret_.caret_offset());
  const std::int32_t old_anchor = caret_.anchor_offset();
  caret_.move_to(place, shift);
  if (old_anchor != caret_.anchor_offset()) InvalidateRange(old_anchor, caret_.caret_offset());
  viewport()->repaint();
  UpdateCaret(true);
  Q_EMIT caretMoved();
}

void CHexWnd::OnChar(char32_t code, bool shift) {
  if (code == 9) {
    caret_.toggle_pane();
    InvalidateRange(caret_.caret_offset(), caret_.caret_offset());
    UpdateCaret(caret_created_);
    return;
  }
  if (code == 27) {
    InvalidateRange(caret_.anchor_offset(), caret_.caret_offset());
    dragging_ = false;
    caret_.collapse();
    Q_EMIT caretMoved();
    return;
  }
  if (!file_) return;
  if (attr_read_only_) {
    plat::user().message_box({this, QStringLiteral("The data is read only"), octiva_title(),
                              plat::MessageButtons::Ok, plat::MessageIcon::None});
    return;
  }
  std::uint8_t byte = 0;
  const std::int32_t at = caret_.caret_offset();
  if (caret_.hex_pane()) {
    const std::optional<int> digit = hex_digit_value(code);
    if (!digit) return;
    try {
      file_->Seek(at, CFile::begin);
      file_->Read(&byte, 1);
    } catch (const CFileException& error) {
      report_file_error(this, error, octiva_title());
      return;
    }
    byte = with_hex_digit(byte, *digit, caret_.nibble());
  } else {
    if (code < 32) return;
    const std::optional<unsigned char> typed = plat::unicode_to_code_page(code);
    if (!typed) return;
    byte = *typed;
  }
  EditHistory& history = file_->History();
  const bool recorded = !file_->IsReadOnly();
  if (recorded) history.Record(*file_, at, 1, 1, {at, caret_.anchor_offset()}, true);
  try {
    file_->Seek(at, CFile::begin);
    file_->Write(&byte, 1);
  } catch (const CFileException& error) {
    if (recorded) history.DiscardLastStep();
    report_file_error(this, error, octiva_title());
    return;
  }
  InvalidateRange(at, at);
  OnKeyDown(CaretKey::Right, false, shift);
  if (recorded) history.SetPlaceAfter({caret_.caret_offset(), caret_.anchor_offset()});
  Q_EMIT changed();
}

void CHexWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  OnLButtonDown(event->modifiers() & Qt::ShiftModifier, event->position().toPoint());
}

void CHexWnd::OnLButtonDown(bool shift, QPoint at) {
  const HitResult hit = layout_.hit_test(at.x(), at.y());
  const std::int32_t old_caret = caret_.caret_offset();
  const std::int32_t old_anchor = caret_.anchor_offset();
  if (!caret_.click(hit, shift)) return;
  const std::int32_t target = caret_.caret_offset();
  if (shift) {
    InvalidateRange(old_caret, target);
  } else {
    InvalidateRange(old_anchor, old_caret);
    InvalidateRange(target, target);
  }
  UpdateCaret(caret_created_);
  Q_EMIT caretMoved();
}

void CHexWnd::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint at = event->position().toPoint();
  if (at.y() < 0 || at.y() >= viewport()->height()) {
    if (autoscroll_step_ != 0) return;
    autoscroll_timer_.start(autoscroll_period_ms, this);
    autoscroll_step_ = 1;
    OnAutoscrollTick();
  } else {
    DragTo(at, 0);
  }
}

void CHexWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void CHexWnd::timerEvent(QTimerEvent* event) {
  if (event->timerId() == autoscroll_timer_.timerId()) {
    OnAutoscrollTick();
    return;
  }
  QAbstractScrollArea::timerEvent(event);
}

void CHexWnd::OnAutoscrollTick() {
  const bool down = primary_button_down && primary_button_down();
  const QPoint at = cursor_position ? cursor_position() : QPoint();
  if (autoscroll_step_ != 0 && down && (at.y() < 0 || at.y() >= viewport()->height())) {
    DragTo(at, autoscroll_step_);
    autoscroll_step_ += 1;
  } else {
    autoscroll_timer_.stop();
    autoscroll_step_ = 0;
  }
}

void CHexWnd::DragTo(QPoint at, int step) {
  if (at.y() < 0) ScrollTo(layout_.top_offset - step * layout_.bytes_per_row);
  if (at.y() >= viewport()->height()) ScrollTo(layout_.top_offset + step * layout_.bytes_per_row);
  OnLButtonDown(true, at);
  viewport()->repaint();
}

}  // namespace octiva
