#pragma once
// The printed hex dump, free of printers: which bytes a job prints, how many lines fit a
// page between the margins, and the text and place of every line of a page.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace octiva {

class CPieceFile;

// What the printer says about itself, in its own pixels.
struct PrinterMetrics {
  int dpi_x = 0;
  int dpi_y = 0;
  int physical_width = 0;
  int physical_height = 0;
  int physical_offset_x = 0;  // the unprintable edge at the left
  int physical_offset_y = 0;  // and at the top
};

struct PrintJob {
  std::int32_t first_offset = 0;
  std::int64_t byte_count = 0;  // the last line stops where the printed bytes end
  std::int32_t line_count = 0;
  std::int32_t lines_per_page = 1;
  std::int32_t line_height = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // printable rectangle

  std::int32_t page_count() const { return (line_count - 1) / lines_per_page + 1; }
};

// The classic multiply-divide: a * b / c in 64 bits, rounded half away from zero.
std::int32_t mul_div(std::int32_t a, std::int32_t b, std::int32_t c);

// `margins` are left, top, right, bottom in thousandths of an inch. Lines per page are at
// least 1: a font taller than the space, or margins that leave none, still print.
PrintJob make_print_job(std::int64_t first_offset, std::int64_t length,
                        const std::array<std::int32_t, 4>& margins, const PrinterMetrics& printer,
                        std::int32_t line_height);

// 59 + n characters: the offset ("%08lX" or "%08lu"), two spaces, the bytes in hex and the
// bytes as characters, 16 to a line.
std::string print_line_text(std::int32_t offset, const std::uint8_t* bytes, int n, bool hex_address,
                            bool upper_characters);

struct PrintedLine {
  std::int32_t y = 0;  // from the top of the printable rectangle
  std::string text;
};
// The lines of page `page` (from 1); the document is read 16 bytes a line.
std::vector<PrintedLine> page_lines(CPieceFile& document, const PrintJob& job, int page,
                                    bool hex_address, bool upper_characters);

}  // namespace octiva
