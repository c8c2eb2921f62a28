#pragma once
// Where the dump puts things, in character cells of the fixed-pitch window font (W wide,
// H high) below the 33-pixel tool bar: the heading row, one row per DataWidth bytes with
// the offset at column 0, the hex text from column 6 and the characters after it. The
// window asks this class where to paint and what a click means.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tabrix/core/display_settings.h"

namespace tabrix {

inline constexpr int kDumpTop = 33;  // pixels: the tool bar above the dump

struct DumpRowTexts {
  std::string offset;  // the row offset, at column 0
  std::string hex;     // the hex text without the leading space, drawn from column 6
  std::string chars;   // the character bytes (Windows-1252), drawn after the hex text
};

class DumpGeometry {
 public:
  DumpGeometry(std::int32_t dataWidth, std::int32_t hexGapFreq, std::uint8_t w, std::uint8_t h,
               std::int32_t bytesRead);

  std::int32_t DataWidth() const { return dataWidth_; }
  std::int32_t HexGapFreq() const { return gap_; }
  int W() const { return w_; }
  int H() const { return h_; }

  // Hex width X: the characters of a hex row without the leading space.
  std::int32_t X() const;
  // End column E: the first character column right of the character area.
  std::int32_t E() const { return X() + dataWidth_ + 9; }
  // Rows R of the record.
  std::int32_t R() const;

  // Rows that fit a clip rectangle whose bottom is `clipBottom` pixels.
  static std::int32_t PageRows(int clipBottom, int h);

  // The three heading texts and their columns.
  static std::string OffsetHeading(std::int32_t offsetBase);
  std::string HexHeading() const;
  std::string CharHeading() const;
  static constexpr std::int32_t kHexHeadingColumn = 7;
  std::int32_t CharHeadingColumn() const { return X() + 8; }

  // Row r (1-based) of `record`: the bytes as hex and characters. `printed` shows ASCII
  // bytes below 0x10 as "." (the paper dump) instead of through the font (the screen).
  DumpRowTexts Row(std::int32_t r, const std::uint8_t* record, std::int32_t offsetBase,
                   char offsetType, CharacterSet set, bool printed) const;
  // The character column at which the character text of a row starts: one space after
  // the hex text, which is X wide on every row.
  std::int32_t CharTextColumn() const { return X() + 7; }

  // Pixel y of row r when the scroll position is P (the heading is row 0 at kDumpTop).
  int RowY(std::int32_t r, std::int32_t P) const { return (r - P + 1) * h_ + kDumpTop; }

  // The cells of the byte in column k (0-based) of its row, in character columns.
  std::int32_t HexCellColumn(std::int32_t k) const;
  std::int32_t CharCellColumn(std::int32_t k) const;
  // The screen row (heading = 0) of byte offset a; below 1 it is not on the screen.
  std::int32_t ByteScreenRow(std::int32_t a, std::int32_t P) const {
    return a / dataWidth_ + 2 - P;
  }

  // The byte offsets whose rows start on a surface whose bottom edge is `bottom` pixels,
  // with scroll position P. Painting a selected byte outside them would only be clipped,
  // and a whole 32 KiB record selected would cost tens of milliseconds on every repaint.
  std::int64_t FirstByteOnScreen(std::int32_t P) const;
  std::int64_t LastByteOnScreen(std::int32_t P, int bottom) const;

  // The byte offset under the pixel (x, y) with scroll position P, when a byte of the
  // record is there.
  std::optional<std::int32_t> HitTest(int x, int y, std::int32_t P) const;

 private:
  std::int32_t dataWidth_;
  std::int32_t gap_;
  int w_;
  int h_;
  std::int32_t bytesRead_;
};

}  // namespace tabrix
