// TfrmMain: the dump on the screen, selection by mouse and keys, the status bar.
#include <algorithm>
#include <iterator>
#include <utility>

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>

#include "tabrix/core/selection.h"
#include "tabrix/core/status_texts.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/dump_painter.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/results_pane.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/window_font.h"

namespace tabrix {

// The non-painting steps of a full redraw; the painting itself happens in FormPaint.
void TfrmMain::DisplayBuffer() {
  const QFont font = WindowFont(settings_.Display().FontSize);
  client->setFont(font);
  const DumpGeometry g = MeasureGeometry(font, client, settings_.Display(), state_.BytesRead);
  if (state_.BytesRead == 0) {
    // Nothing to draw; the picture of a file opened before must not stay behind, nor its
    // name and record in the title and the status bar: they describe the empty file.
    client->update();
    if (state_.fileOpen) {
      UpdateStatusBar();
      setWindowTitle(QStringLiteral("Orvane Tabrix V2.0 - ") +
                     QFile::decodeName(QByteArray::fromStdString(state_.fileName)));
    }
    return;
  }
  {
    const QSignalBlocker block(scrVert);
    scrVert->setMaximum(std::max<std::int32_t>(1, g.R()));
  }
  client->update();
  UpdateStatusBar();
  setWindowTitle(QStringLiteral("Orvane Tabrix V2.0 - ") +
                 QFile::decodeName(QByteArray::fromStdString(state_.fileName)));
  results_->Hide();
  edtFocusGrab->setFocus();
  popupMenu_ = state_.SelStart < 0 ? popNoSelection : popSelection;
}

void TfrmMain::FormPaint(QPaintEvent* event) {
  QPainter painter(client);
  const QColor back = ColorFromNumber(settings_.Display().BackColor);
  painter.fillRect(event->rect(), back);
  if (results_->IsVisible() || !state_.fileOpen) return;
  DumpPainter dump(painter, WindowFont(settings_.Display().FontSize), state_, settings_.Display(),
                   kDumpTop, false);
  const std::int32_t P = scrVert->value();
  dump.PaintAll(P, event->rect().bottom(), event->rect().right());
  if (state_.SelStart >= 0) {
    const DumpGeometry& g = dump.Geometry();
    const std::int64_t first = std::max<std::int64_t>(state_.SelStart, g.FirstByteOnScreen(P));
    const std::int64_t last =
        std::min({static_cast<std::int64_t>(state_.SelStart) + state_.SelLength - 1,
                  static_cast<std::int64_t>(state_.BytesRead) - 1,
                  g.LastByteOnScreen(P, event->rect().bottom())});
    for (std::int64_t a = first; a <= last; ++a)
      dump.PaintByte(static_cast<std::int32_t>(a), true, P);
  }
}

// The cell is repainted from the selection in force, which says whether it is
// highlighted.
void TfrmMain::DisplayByte(std::int32_t a) {
  const DumpGeometry g = MeasureGeometry(WindowFont(settings_.Display().FontSize), client,
                                         settings_.Display(), state_.BytesRead);
  const std::int32_t s = g.ByteScreenRow(a, scrVert->value());
  if (s < 1) return;
  const std::int32_t k = a % g.DataWidth();
  const int y = s * g.H() + kDumpTop;
  client->update(g.HexCellColumn(k) * g.W(), y, 2 * g.W(), g.H());
  client->update(g.CharCellColumn(k) * g.W(), y, g.W(), g.H());
}

void TfrmMain::UpdateStatusBar() {
  // A file without a byte has no record to number.
  const std::int32_t shown = state_.BytesRead == 0 ? 0 : state_.CurrentRecord;
  const StatusTexts texts = MakeStatusTexts(
      shown, state_.BytesRead, {state_.SelStart, state_.SelLength}, settings_.Display());
  for (std::size_t i = 0; i < texts.size(); ++i)
    barStatusPanels[i]->setText(AnsiToQString(texts[i]));
}

void TfrmMain::SelectRange(std::int32_t start, std::int32_t length) {
  const ByteRange before{state_.SelStart, state_.SelLength};
  const ByteRange after{start, length};
  const HighlightChange change = ChangeHighlight(before, after);
  state_.SelStart = start;
  state_.SelLength = length;
  for (std::int32_t a : change.normal) DisplayByte(a);
  for (std::int32_t a : change.highlighted) DisplayByte(a);
}

void TfrmMain::FormMouseDown(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->type() == QEvent::MouseButtonPress) return;
  dragging_ = true;
  edtFocusGrab->setFocus();
  if (!state_.fileOpen || results_->IsVisible()) return;
  const DumpGeometry g = MeasureGeometry(WindowFont(settings_.Display().FontSize), client,
                                         settings_.Display(), state_.BytesRead);
  const QPoint at = event->position().toPoint();
  const auto a = g.HitTest(at.x(), at.y(), scrVert->value());
  if (!a) return;
  const bool shiftOnly = event->modifiers() == Qt::ShiftModifier &&
                         (event->buttons() == Qt::LeftButton || event->type() == QEvent::MouseMove);
  const ByteRange range = MouseSelection({state_.SelStart, state_.SelLength}, *a, shiftOnly);
  if (range == ByteRange{state_.SelStart, state_.SelLength}) return;
  SelectRange(range.start, range.length);
  barStatusPanels[3]->setText(AnsiToQString(SelectionStatusText(range, settings_.Display())));
  popupMenu_ = popSelection;
}

void TfrmMain::FormMouseMove(QMouseEvent* event) {
  if (!dragging_ || (event->buttons() & Qt::LeftButton) == 0) return;
  // A drag extends the selection from its start, as a click with Shift would.
  QMouseEvent asShiftClick(QEvent::MouseMove, event->position(), event->globalPosition(),
                           Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  FormMouseDown(&asShiftClick);
}

void TfrmMain::SelectByKey(std::int32_t a) {
  if (a == state_.SelStart && state_.SelLength == 1) return;
  SelectRange(a, 1);
  UpdateStatusBar();
}

bool TfrmMain::edtFocusGrabKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    const DumpGeometry g = MeasureGeometry(WindowFont(settings_.Display().FontSize), client,
                                           settings_.Display(), state_.BytesRead);
    const int rows = DumpGeometry::PageRows(client->height(), g.H());
    scrVert->setValue(scrVert->value() + (event->key() == Qt::Key_PageUp ? -rows : rows));
    return true;
  }
  static constexpr std::pair<int, SelectionKey> kSelectionKeys[] = {
      {Qt::Key_Home, SelectionKey::Home}, {Qt::Key_End, SelectionKey::End},
      {Qt::Key_Left, SelectionKey::Left}, {Qt::Key_Right, SelectionKey::Right},
      {Qt::Key_Up, SelectionKey::Up},     {Qt::Key_Down, SelectionKey::Down}};
  const auto* found = std::find_if(std::begin(kSelectionKeys), std::end(kSelectionKeys),
                                   [&](const auto& k) { return k.first == event->key(); });
  if (found == std::end(kSelectionKeys)) return false;
  const SelectionKey key = found->second;
  if (!state_.fileOpen) return true;
  if (const auto a = KeySelection({state_.SelStart, state_.SelLength}, key, state_.BytesRead,
                                  settings_.Display().DataWidth)) {
    SelectByKey(*a);
  }
  return true;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtFocusGrab) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      RunHandler(this, [&] { edtFocusGrabKeyDown(key); });
      return true;  // edtFocusGrabKeyPress: the hidden edit never changes
    }
    if (event->type() == QEvent::ShortcutOverride) {
      // Let the window's shortcuts (F2, F3, F5, F6) through; the edit would claim the
      // editing keys for itself otherwise.
      return false;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::FormResize() {
  const int width = scrVert->sizeHint().width();
  scrVert->setGeometry(client->width() - width, kDumpTop, width,
                       std::max(0, client->height() - kDumpTop));
  results_->Edit()->setGeometry(0, kDumpTop, client->width(),
                                std::max(0, client->height() - kDumpTop));
  pnlToolBar->setGeometry(0, 0, client->width(), kDumpTop);
  scrVert->raise();
  results_->Edit()->raise();
  pnlToolBar->raise();
}

// View Data of the results pane's menu: the dump again, with the keys.
void TfrmMain::ShowDump() {
  results_->Hide();
  client->update();
  edtFocusGrab->setFocus();
}

}  // namespace tabrix
