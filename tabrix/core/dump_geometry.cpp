#include "tabrix/core/dump_geometry.h"

#include <algorithm>

#include "tabrix/core/display_text.h"
#include "tabrix/core/ebcdic_table.h"

namespace tabrix {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

DumpGeometry::DumpGeometry(std::int32_t dataWidth, std::int32_t hexGapFreq, std::uint8_t w,
                           std::uint8_t h, std::int32_t bytesRead)
    : dataWidth_(std::max<std::int32_t>(1, dataWidth)),
      gap_(std::max<std::int32_t>(1, hexGapFreq)),
      w_(std::max<int>(1, w)),
      h_(std::max<int>(1, h)),
      bytesRead_(bytesRead) {}

std::int32_t DumpGeometry::X() const {
  return 2 * dataWidth_ + dataWidth_ / gap_ - (dataWidth_ % gap_ == 0 ? 1 : 0);
}

std::int32_t DumpGeometry::R() const {
  return bytesRead_ / dataWidth_ + (bytesRead_ % dataWidth_ != 0 ? 1 : 0);
}

std::int32_t DumpGeometry::PageRows(int clipBottom, int h) {
  return (clipBottom - 48) / std::max(1, h);
}

std::string DumpGeometry::OffsetHeading(std::int32_t offsetBase) {
  return offsetBase == 0 ? "Offset " : " Byte  ";
}

std::string DumpGeometry::HexHeading() const {
  const std::int32_t h = (X() - 10) / 2;
  return "<" + RepeatText("-", X() - 10 - h) + "Hex Dump" + RepeatText("-", h) + "> ";
}

std::string DumpGeometry::CharHeading() const {
  const std::int32_t c = (dataWidth_ - 6) / 2;
  return "<" + RepeatText("-", c) + "Char" + RepeatText("-", dataWidth_ - c - 6) + ">";
}

DumpRowTexts DumpGeometry::Row(std::int32_t r, const std::uint8_t* record, std::int32_t offsetBase,
                               char offsetType, CharacterSet set, bool printed) const {
  DumpRowTexts row;
  row.offset =
      FormatRowOffset(static_cast<std::int64_t>(r - 1) * dataWidth_ + offsetBase, offsetType);
  row.hex.reserve(static_cast<std::size_t>(X()));
  row.chars.reserve(static_cast<std::size_t>(dataWidth_));
  const EbcdicTable& ebcdic = EbcdicTableFor(set.ebcdicCodePage);
  for (std::int32_t i = 1; i <= dataWidth_; ++i) {
    const std::int64_t b = static_cast<std::int64_t>(r - 1) * dataWidth_ + i - 1;
    if (b < bytesRead_) {
      const std::uint8_t byte = record[b];
      row.hex += kHexDigits[byte >> 4];
      row.hex += kHexDigits[byte & 0x0F];
      if (set.IsEbcdic()) {
        row.chars += ebcdic[byte];
      } else {
        row.chars += (printed && byte < 0x10) ? '.' : static_cast<char>(byte);
      }
    } else {
      row.hex += "  ";
    }
    if (i < dataWidth_ && i % gap_ == 0) row.hex += ' ';
  }
  return row;
}

std::int32_t DumpGeometry::HexCellColumn(std::int32_t k) const {
  return 2 * k + 7 + k / gap_;
}

std::int32_t DumpGeometry::CharCellColumn(std::int32_t k) const {
  const std::int32_t g = dataWidth_ % gap_ > 0 ? 1 : 0;
  return k + 2 * dataWidth_ + 7 + dataWidth_ / gap_ + g;
}

std::int64_t DumpGeometry::FirstByteOnScreen(std::int32_t P) const {
  // Screen row 1 holds record row P.
  return static_cast<std::int64_t>(P - 1) * dataWidth_;
}

std::int64_t DumpGeometry::LastByteOnScreen(std::int32_t P, int bottom) const {
  // Screen row s starts at y = s * H + kDumpTop; count the rows from 1 that start on it.
  const std::int64_t rows = std::max(0, bottom - kDumpTop) / h_;
  return FirstByteOnScreen(P) + rows * dataWidth_ - 1;
}

std::optional<std::int32_t> DumpGeometry::HitTest(int x, int y, std::int32_t P) const {
  const int q = (y - kDumpTop) / h_;
  if (q < 1) return std::nullopt;
  const std::int64_t recordRow = static_cast<std::int64_t>(q) + P - 2;
  const std::int32_t c = x / w_;
  if (c < 7 || c >= E() - 1 || c == E() - dataWidth_ - 2) return std::nullopt;
  std::int32_t column = 0;
  if (c == 7) {
    column = 0;
  } else if (c < X() + 8) {
    column = (c - 6) * gap_ / (2 * gap_ + 1);
  } else {
    column = c - X() - 8;
  }
  const std::int64_t a = recordRow * dataWidth_ + column;
  if (a < 0 || a >= bytesRead_) return std::nullopt;
  return static_cast<std::int32_t>(a);
}

}  // namespace tabrix
