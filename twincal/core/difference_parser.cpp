#include "twincal/core/difference_parser.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace twincal {
namespace {

// One or two decimal numbers: "5" stands for 5,5.
bool read_pair(std::string_view part, int32_t& first, int32_t& last) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  const char* begin = part.data();
  const char* end = part.data() + part.size();
  auto [after_first, first_error] = std::from_chars(begin, end, first);
  if (first_error != std::errc()) return false;
  if (after_first != end && *after_first == ',') {
    auto [after_last, last_error] = std::from_chars(after_first + 1, end, last);
    return last_error == std::errc() && after_last == end;
  }
  last = first;
  return after_first == end;
}

void set_block(block_lists& lists, std::size_t i, range_record left_lines,
               range_record left_fillers, range_record right_lines, range_record right_fillers) {
  lists.left_line_ranges[i] = left_lines;
  lists.left_filler_ranges[i] = left_fillers;
  lists.right_line_ranges[i] = right_lines;
  lists.right_filler_ranges[i] = right_fillers;
}

range_record range(int64_t first, int64_t last) {
  return {static_cast<int32_t>(first), static_cast<int32_t>(last), 0};
}

struct parser {
  parse_result result;
  bool valid = true;

  // False once the output proved to be no difference listing of two files.
  void take_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;
    if (std::isdigit(static_cast<unsigned char>(line.front())) == 0) {
      if (line.substr(0, 5) == "Files" && line.find("identical") != std::string_view::npos) {
        result.identical = true;
      }
      // Text lines, "---" and the remark about a missing line end carry no block.
      return;
    }
    if (!decode_command_line(line, result.lists, result.block_count)) {
      valid = false;
      return;
    }
    ++result.block_count;
  }

  parse_result finish() {
    if (result.identical) {
      result.lists = block_lists{};
      result.block_count = 0;
    }
    result.valid = valid;
    return std::move(result);
  }
};

}  // namespace

bool decode_command_line(std::string_view line, block_lists& lists, std::size_t index) {
  std::size_t at = line.find('a');
  if (at == std::string_view::npos) at = line.find('c');
  if (at == std::string_view::npos) at = line.find('d');
  if (at == std::string_view::npos) return false;
  const char kind = line[at];
  int32_t l1 = 0, l2 = 0, r1 = 0, r2 = 0;
  if (!read_pair(line.substr(0, at), l1, l2) || !read_pair(line.substr(at + 1), r1, r2)) {
    return false;
  }
  if (l2 < l1 || r2 < r1) return false;
  ensure_block_room(lists, index);
  // 64-bit sums: the numbers come from a file and must not wrap.
  const int64_t dl = int64_t{l2} - l1;
  const int64_t dr = int64_t{r2} - r1;
  switch (kind) {
    case 'a':
      set_block(lists, index, RANGE_NONE, range(int64_t{l1} + 1, int64_t{l1} + 1 + dr),
                range(r1, r2), RANGE_NONE);
      break;
    case 'd':
      set_block(lists, index, range(l1, l2), RANGE_NONE, RANGE_NONE,
                range(int64_t{r1} + 1, int64_t{r1} + 1 + dl));
      break;
    default:
      if (dl < dr) {
        set_block(lists, index, range(l1, l2), range(int64_t{l2} + 1, int64_t{l2} + dr - dl),
                  range(r1, r2), RANGE_NONE);
      } else if (dr < dl) {
        set_block(lists, index, range(l1, l2), RANGE_NONE, range(r1, r2),
                  range(int64_t{r2} + 1, int64_t{r2} + dl - dr));
      } else {
        set_block(lists, index, range(l1, l2), RANGE_NONE, range(r1, r2), RANGE_NONE);
      }
      break;
  }
  return true;
}

parse_result parse_difference_output(std::FILE* stream) {
  parser p;
  char* buffer = nullptr;
  std::size_t room = 0;
  for (;;) {
    const ssize_t n = ::getline(&buffer, &room, stream);
    if (n < 0) break;
    std::string_view line(buffer, static_cast<std::size_t>(n));
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    p.take_line(line);
  }
  std::free(buffer);  // NOLINT(cppcoreguidelines-no-malloc): getline's own buffer
  if (std::ferror(stream) != 0) p.valid = false;
  return p.finish();
}

parse_result parse_difference_text(std::string_view text) {
  parser p;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    p.take_line(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return p.finish();
}

bool blocks_fit_files(const block_lists& lists, int32_t left_line_count, int32_t right_line_count) {
  const auto lines_fit = [](const range_record& r, int32_t count) {
    return is_range_none(r) || (r.first >= 1 && r.first <= r.last && r.last <= count);
  };
  const auto fillers_fit = [](const range_record& r, int32_t count) {
    return is_range_none(r) || (r.first >= 1 && r.first <= r.last && r.first <= count + 1);
  };
  const std::size_t n = count_ranges(lists.left_line_ranges);
  for (std::size_t i = 0; i < n; ++i) {
    if (!lines_fit(lists.left_line_ranges[i], left_line_count) ||
        !fillers_fit(lists.left_filler_ranges[i], left_line_count) ||
        !lines_fit(lists.right_line_ranges[i], right_line_count) ||
        !fillers_fit(lists.right_filler_ranges[i], right_line_count)) {
      return false;
    }
  }
  return true;
}

}  // namespace twincal
