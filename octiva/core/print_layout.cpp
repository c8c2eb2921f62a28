#include "octiva/core/print_layout.h"

#include <algorithm>
#include <cstdio>

#include "octiva/core/piece_file.h"
#include "octiva/core/row_text.h"

namespace octiva {

std::int32_t mul_div(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t{a} * b;
  const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  const std::int64_t q = (product < 0) != (c < 0) ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

PrintJob make_print_job(std::int64_t first_offset, std::int64_t length,
                        const std::array<std::int32_t, 4>& margins, const PrinterMetrics& printer,
                        std::int32_t line_height) {
  PrintJob job;
  job.first_offset = static_cast<std::int32_t>(first_offset);
  job.byte_count = length;
  job.line_count = static_cast<std::int32_t>((length - 1) / 16 + 1);
  job.left = mul_div(printer.dpi_x, margins[0], 1000) - printer.physical_offset_x;
  job.top = mul_div(printer.dpi_y, margins[1], 1000) - printer.physical_offset_y;
  job.right =
      printer.physical_width - printer.physical_offset_x - mul_div(printer.dpi_x, margins[2], 1000);
  job.bottom = printer.physical_height - printer.physical_offset_y -
               mul_div(printer.dpi_y, margins[3], 1000);
  job.line_height = std::max(line_height, 1);
  const std::int64_t fits = (std::int64_t{job.bottom} - job.top) / job.line_height;
  job.lines_per_page = static_cast<std::int32_t>(std::clamp<std::int64_t>(fits, 1, INT32_MAX));
  return job;
}

std::string print_line_text(std::int32_t offset, const std::uint8_t* bytes, int n, bool hex_address,
                            bool upper_characters) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string line(static_cast<std::size_t>(59 + n), ' ');
  char address[16];
  std::snprintf(address, sizeof address, hex_address ? "%08lX" : "%08lu",
                static_cast<unsigned long>(static_cast<std::uint32_t>(offset)));
  line.replace(0, 8, address, 8);
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
    const std::size_t at = 10 + 3 * k;
    line[at] = digits[bytes[k] >> 4];
    line[at + 1] = digits[bytes[k] & 15];
    line[59 + k] = display_char(bytes[k], upper_characters);
  }
  return line;
}

std::vector<PrintedLine> page_lines(CPieceFile& document, const PrintJob& job, int page,
                                    bool hex_address, bool upper_characters) {
  std::vector<PrintedLine> lines;
  const std::int64_t first_line = std::int64_t{page - 1} * job.lines_per_page;
  std::int64_t offset = job.first_offset + first_line * 16;
  if (offset > document.GetLength()) return lines;
  document.Seek(offset, CFile::begin);
  for (std::int32_t i = 0; i < job.lines_per_page; ++i) {
    if (first_line + i >= job.line_count) break;
    std::uint8_t bytes[16];
    const std::int64_t left = job.first_offset + job.byte_count - offset;
    const auto wanted = static_cast<std::uint32_t>(std::clamp<std::int64_t>(left, 0, 16));
    const auto n = static_cast<int>(wanted > 0 ? document.Read(bytes, wanted) : 0);
    if (n == 0) break;
    lines.push_back({job.line_height * i, print_line_text(static_cast<std::int32_t>(offset), bytes,
                                                          n, hex_address, upper_characters)});
    offset += 16;
  }
  return lines;
}

}  // namespace octiva
