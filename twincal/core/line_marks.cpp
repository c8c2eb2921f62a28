#include "twincal/core/line_marks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace twincal {
namespace {

// One compared unit: a character, or with ignore_space_amount a whole run of spaces.
struct token {
  unsigned char key;
  int32_t first;  // where it stands in the text
  int32_t last;
};

std::vector<token> tokens_of(std::string_view text, const mark_rules& rules) {
  std::vector<token> tokens;
  tokens.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool space = c == ' ' || c == '\t';
    if (space && rules.ignore_white_space) continue;
    if (space && rules.ignore_space_amount) {
      std::size_t end = i;
      while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
      tokens.push_back({' ', static_cast<int32_t>(i), static_cast<int32_t>(end)});
      i = end - 1;
      continue;
    }
    const auto key = rules.ignore_case ? static_cast<unsigned char>(std::tolower(c)) : c;
    tokens.push_back({key, static_cast<int32_t>(i), static_cast<int32_t>(i + 1)});
  }
  return tokens;
}

void add_span(std::vector<char_span>& spans, int32_t first, int32_t last) {
  if (first >= last) return;
  if (!spans.empty() && spans.back().last == first) {
    spans.back().last = last;
  } else {
    spans.push_back({first, last});
  }
}

// The tokens of a and b that a shortest edit script deletes and inserts (Myers), as
// flags; false when it needs more than `bound` edits.
bool edit_script(const std::vector<token>& a, const std::vector<token>& b, int32_t bound,
                 std::vector<bool>& a_changed, std::vector<bool>& b_changed) {
  const auto n = static_cast<int32_t>(a.size());
  const auto m = static_cast<int32_t>(b.size());
  const int32_t max_d = std::min(n + m, bound);
  const int32_t offset = max_d + 1;
  std::vector<int32_t> v(static_cast<std::size_t>(2 * max_d + 3), 0);
  std::vector<std::vector<int32_t>> trace;
  for (int32_t d = 0; d <= max_d; ++d) {
    trace.push_back(v);
    for (int32_t k = -d; k <= d; k += 2) {
      const auto at = [&](int32_t diagonal) -> int32_t& {
        const int32_t index = diagonal + offset;
        return v[static_cast<std::size_t>(index)];
      };
      int32_t x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
      int32_t y = x - k;
      while (x < n && y < m &&
             a[static_cast<std::size_t>(x)].key == b[static_cast<std::size_t>(y)].key) {
        ++x;
        ++y;
      }
      at(k) = x;
      if (x < n || y < m) continue;
      // Walk back from the end, one edit per step.
      a_changed.assign(a.size(), false);
      b_changed.assign(b.size(), false);
      for (int32_t e = d; e > 0; --e) {
        const std::vector<int32_t>& before = trace[static_cast<std::size_t>(e)];
        const auto was = [&](int32_t diagonal) {
          const int32_t index = diagonal + offset;
          return before[static_cast<std::size_t>(index)];
        };
        const int32_t kk = x - y;
        const bool down = kk == -e || (kk != e && was(kk - 1) < was(kk + 1));
        const int32_t previous_k = down ? kk + 1 : kk - 1;
        const int32_t previous_x = was(previous_k);
        const int32_t previous_y = previous_x - previous_k;
        if (down) {
          b_changed[static_cast<std::size_t>(previous_y)] = true;
        } else {
          a_changed[static_cast<std::size_t>(previous_x)] = true;
        }
        x = previous_x;
        y = previous_y;
      }
      return true;
    }
  }
  return false;
}

std::vector<char_span> spans_of(const std::vector<token>& tokens, const std::vector<bool>& changed,
                                std::size_t from) {
  std::vector<char_span> spans;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (changed[i]) add_span(spans, tokens[from + i].first, tokens[from + i].last);
  }
  return spans;
}

// Kept marks, by the pair's line numbers, for one state of the options and tab size.
struct mark_cache {
  std::unordered_map<uint64_t, pair_marks> pairs;
  int32_t tab = -1;
  bool ignore_case = false;
  bool ignore_white_space = false;
  bool ignore_space_amount = false;
};
mark_cache cache;

const pair_marks& marks_of_lines(int32_t left_line, int32_t right_line) {
  const mark_rules rules = current_mark_rules();
  if (cache.tab != tab_size || cache.ignore_case != rules.ignore_case ||
      cache.ignore_white_space != rules.ignore_white_space ||
      cache.ignore_space_amount != rules.ignore_space_amount) {
    cache.pairs.clear();
    cache.tab = tab_size;
    cache.ignore_case = rules.ignore_case;
    cache.ignore_white_space = rules.ignore_white_space;
    cache.ignore_space_amount = rules.ignore_space_amount;
  }
  const uint64_t key =
      (uint64_t{static_cast<uint32_t>(left_line)} << 32U) | static_cast<uint32_t>(right_line);
  if (auto found = cache.pairs.find(key); found != cache.pairs.end()) return found->second;
  const std::string left =
      expand_line(left_side.lines[static_cast<std::size_t>(left_line)], EXPANDED_LINE_ROOM, false);
  const std::string right = expand_line(right_side.lines[static_cast<std::size_t>(right_line)],
                                        EXPANDED_LINE_ROOM, false);
  return cache.pairs.emplace(key, mark_pair(left, right, rules)).first->second;
}

}  // namespace

pair_marks mark_pair(std::string_view left, std::string_view right, const mark_rules& rules) {
  const std::vector<token> a = tokens_of(left, rules);
  const std::vector<token> b = tokens_of(right, rules);
  std::size_t start = 0;
  while (start < a.size() && start < b.size() && a[start].key == b[start].key) ++start;
  std::size_t a_end = a.size();
  std::size_t b_end = b.size();
  while (a_end > start && b_end > start && a[a_end - 1].key == b[b_end - 1].key) {
    --a_end;
    --b_end;
  }
  const std::vector<token> a_middle(a.begin() + static_cast<std::ptrdiff_t>(start),
                                    a.begin() + static_cast<std::ptrdiff_t>(a_end));
  const std::vector<token> b_middle(b.begin() + static_cast<std::ptrdiff_t>(start),
                                    b.begin() + static_cast<std::ptrdiff_t>(b_end));
  pair_marks marks;
  std::vector<bool> a_changed;
  std::vector<bool> b_changed;
  if (edit_script(a_middle, b_middle, MARK_COST_BOUND, a_changed, b_changed)) {
    marks.left = spans_of(a, a_changed, start);
    marks.right = spans_of(b, b_changed, start);
  } else {
    // Too different: everything between the common start and end.
    if (start < a_end) add_span(marks.left, a[start].first, a[a_end - 1].last);
    if (start < b_end) add_span(marks.right, b[start].first, b[b_end - 1].last);
  }
  return marks;
}

mark_rules current_mark_rules() {
  mark_rules rules;
  rules.ignore_case = compare_options.ignore_case;
  rules.ignore_white_space = compare_options.ignore_white_space || compress_spaces;
  rules.ignore_space_amount = compare_options.ignore_space_amount;
  return rules;
}

std::vector<char_span> block_line_marks(pane which, int32_t block, int32_t line_index) {
  if (!compare_options.changes_within_lines || block < 0 || !sides_have_blocks()) return {};
  const auto index = static_cast<std::size_t>(block);
  const range_list& left_lines = *left_side.line_ranges;
  const range_list& right_lines = *right_side.line_ranges;
  if (index >= left_lines.size() || index >= right_lines.size()) return {};
  const range_record& left = left_lines[index];
  const range_record& right = right_lines[index];
  if (is_range_none(left) || is_range_none(right) || is_range_end(left) || is_range_end(right)) {
    return {};
  }
  const range_record& own = which == pane::left ? left : right;
  const range_record& other = which == pane::left ? right : left;
  const int32_t position = line_index + 1 - own.first;
  if (position < 0 || position > own.last - own.first || position > other.last - other.first) {
    return {};
  }
  const int32_t other_line = other.first - 1 + position;
  const int32_t left_line = which == pane::left ? line_index : other_line;
  const int32_t right_line = which == pane::left ? other_line : line_index;
  if (left_line < 0 || right_line < 0 ||
      static_cast<std::size_t>(left_line) >= left_side.lines.size() ||
      static_cast<std::size_t>(right_line) >= right_side.lines.size()) {
    return {};
  }
  const pair_marks& marks = marks_of_lines(left_line, right_line);
  return which == pane::left ? marks.left : marks.right;
}

std::vector<char_span> pane_row_marks(pane which, const pane_row& row) {
  if (row.what != pane_row::kind::line || row.block == NO_BLOCK) return {};
  const std::vector<char_span> marks = block_line_marks(which, row.block, row.line_index);
  if (marks.empty()) return {};
  // Into the row's own characters: scrolled by first_column, after any line number.
  const file_side& side = side_of(which);
  const int32_t column = std::max(side.first_column, 0);
  int32_t prefix = 0;
  if (show_line_numbers) {
    char number[32];
    prefix = std::snprintf(number, sizeof number, "%-6ld  ", static_cast<long>(row.line_index) + 1);
  }
  const auto length = static_cast<int32_t>(row.text.size());
  std::vector<char_span> shown;
  for (const char_span& span : marks) {
    const int32_t first = std::clamp(span.first - column + prefix, prefix, length);
    const int32_t last = std::clamp(span.last - column + prefix, prefix, length);
    if (first < last) shown.push_back({first, last});
  }
  return shown;
}

void forget_line_marks() {
  cache.pairs.clear();
}

}  // namespace twincal
