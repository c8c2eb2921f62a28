#include "tabrix/ui/dump_painter.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include "tabrix/core/display_text.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/window_font.h"

namespace tabrix {
namespace {

std::uint8_t Clamp8(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 1, 255));
}

QString Latin(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// One character of the character area: every character shown lies in the Basic
// Multilingual Plane, so it is one QChar and takes one cell.
QChar Cell(char32_t c) {
  return QChar(static_cast<char16_t>(c));
}

// Row r's character text. EBCDIC bytes go through the code page's Unicode table, which
// holds letters Windows-1252 lacks (the Greek of 875); ASCII is the row's own text, whose
// bytes below 0x10 the screen draws through the font and paper as ".".
QString RowCharacters(const DumpRowTexts& row, const ViewerState& state, const DumpGeometry& g,
                      CharacterSet set, std::int32_t r) {
  if (!set.IsEbcdic()) return AnsiToQString(row.chars, true);
  const std::int64_t first = static_cast<std::int64_t>(r - 1) * g.DataWidth();
  const std::int64_t end = std::min<std::int64_t>(first + g.DataWidth(), state.BytesRead);
  QString text;
  text.reserve(static_cast<qsizetype>(std::max<std::int64_t>(0, end - first)));
  for (std::int64_t b = first; b < end; ++b)
    text += Cell(DisplayCharacter(state.RecordBuffer[static_cast<std::size_t>(b)], set));
  return text;
}

}  // namespace

QFont CellFont(const QFont& font, QPaintDevice* device) {
  // Glyph advances are fractional on scalable fonts, while every position of the dump is a
  // whole multiple of W: the spacing makes each character exactly W wide, so that a row
  // drawn as one text and a cell drawn alone land on the same pixels.
  QFont cell(font);
  cell.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const qreal advance = QFontMetricsF(cell, device).horizontalAdvance(QLatin1Char('8'));
  cell.setLetterSpacing(QFont::AbsoluteSpacing, std::max<qreal>(1, qRound(advance)) - advance);
  return cell;
}

DumpGeometry MeasureGeometry(const QFont& font, QPaintDevice* device,
                             const DisplaySettings& display, std::int32_t bytesRead) {
  const QFontMetricsF metrics(CellFont(font, device), device);
  return DumpGeometry(display.DataWidth, display.HexGapFreq,
                      Clamp8(qRound(metrics.horizontalAdvance(QLatin1Char('8')))),
                      Clamp8(qCeil(metrics.height())), bytesRead);
}

DumpPainter::DumpPainter(QPainter& painter, const QFont& font, const ViewerState& state,
                         const DisplaySettings& display, int top, bool printed)
    : painter_(painter),
      font_(CellFont(font, painter.device())),
      bold_(font),
      state_(state),
      display_(display),
      top_(top),
      printed_(printed),
      ascent_(QFontMetrics(font, painter.device()).ascent()),
      boldAscent_(0),
      geometry_(MeasureGeometry(font, painter.device(), display, state.BytesRead)) {
  bold_.setBold(true);
  bold_ = CellFont(bold_, painter.device());
  boldAscent_ = QFontMetrics(bold_, painter.device()).ascent();
}

void DumpPainter::Text(int column, int y, const QString& text) {
  // Characters right of the surface would only be clipped; at 512 bytes per row most of
  // a row lies there, and shaping it is most of the cost of a redraw.
  const qsizetype visible = lastColumn_ - column + 1;
  if (visible <= 0) return;
  painter_.drawText(column * geometry_.W(), y + ascent_,
                    visible < text.size() ? text.left(visible) : text);
}

void DumpPainter::PaintAll(std::int32_t P, int bottom, int right) {
  if (state_.BytesRead == 0) return;
  const DumpGeometry& g = geometry_;
  lastColumn_ = right / g.W();

  painter_.setFont(bold_);
  painter_.setPen(ColorFromNumber(display_.HeadingColor));
  const int headingTop = top_ + boldAscent_ - ascent_;
  Text(0, headingTop, Latin(DumpGeometry::OffsetHeading(display_.OffsetBase)));
  Text(DumpGeometry::kHexHeadingColumn, headingTop, Latin(g.HexHeading()));
  Text(g.CharHeadingColumn(), headingTop, Latin(g.CharHeading()));

  painter_.setFont(font_);
  const QColor offsetColor = ColorFromNumber(display_.OffsetColor);
  const QColor hexColor = ColorFromNumber(display_.HexColor);
  const QColor charColor = ColorFromNumber(display_.CharColor);
  const int rowTop = top_ - kDumpTop;  // RowY counts from the tool bar's bottom
  for (std::int32_t r = std::max(P, 1); r <= g.R(); ++r) {
    const int y = g.RowY(r, P) + rowTop;
    if (y > bottom) break;  // rows below the surface would only be clipped
    const DumpRowTexts row = g.Row(r, state_.RecordBuffer.data(), display_.OffsetBase,
                                   display_.OffsetType, display_.characterSet, printed_);
    painter_.setPen(offsetColor);
    Text(0, y, Latin(row.offset));
    painter_.setPen(hexColor);
    Text(6, y, QLatin1Char(' ') + Latin(row.hex));
    painter_.setPen(charColor);
    Text(static_cast<int>(row.hex.size()) + 7, y,
         QLatin1Char(' ') + RowCharacters(row, state_, g, display_.characterSet, r));
  }
}

void DumpPainter::PaintByte(std::int32_t a, bool highlighted, std::int32_t P) {
  const DumpGeometry& g = geometry_;
  if (a < 0 || a >= state_.BytesRead) return;
  const std::int32_t s = g.ByteScreenRow(a, P);
  if (s < 1) return;
  const std::int32_t k = a % g.DataWidth();
  const int y = s * g.H() + top_;
  const std::uint8_t byte = state_.RecordBuffer[static_cast<std::size_t>(a)];
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QString hex = QString(QLatin1Char(kHex[byte >> 4])) + QLatin1Char(kHex[byte & 0x0F]);
  const QString character = Cell(DisplayCharacter(byte, display_.characterSet));

  const QColor back = ColorFromNumber(display_.BackColor);
  const QColor hexColor = ColorFromNumber(display_.HexColor);
  const QColor charColor = ColorFromNumber(display_.CharColor);
  painter_.setFont(font_);
  auto cell = [&](std::int32_t column, int cells, const QString& text, const QColor& ink) {
    const QColor fill = highlighted ? ink : back;
    const QColor pen = highlighted ? back : ink;
    painter_.fillRect(column * g.W(), y, cells * g.W(), g.H(), fill);
    painter_.setPen(pen);
    Text(column, y, text);
  };
  cell(g.HexCellColumn(k), 2, hex, hexColor);
  cell(g.CharCellColumn(k), 1, character, charColor);
}

}  // namespace tabrix
