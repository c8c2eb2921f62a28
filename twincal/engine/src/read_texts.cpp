// Reading both files as bytes, setting the identical prefix and suffix aside, and giving
// every middle line an equivalence class. Lines end at LF; a CR right before the LF is
// part of the line end and is not compared (engine_state.h); no byte ends the text.

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine_state.h"

namespace engine {
namespace {

// Zero bytes kept after every text: the 4-byte sentinel plus room for the 8-byte reads of
// the line hash, so no read ever leaves the buffer.
constexpr std::size_t kSlack = 16;

// Requests and scans go in pieces of this size, so a cancel is seen between them.
constexpr std::size_t kPiece = 4 << 20;

// Reads the whole input as bytes. Regular files get one buffer of their size; anything
// else (and a file that grows while it is read) doubles the buffer until end of file.
bool read_file(FileText& file) {
  const bool regular = S_ISREG(file.status.st_mode);
  const std::size_t block = regular ? 8192 : 4096;
  std::size_t capacity = block;
  if (regular && static_cast<std::size_t>(file.status.st_size) + 5 > capacity) {
    capacity = static_cast<std::size_t>(file.status.st_size) + 5;
  }
  file.buffer = static_cast<char*>(engine_alloc(capacity + kSlack));
  file.capacity = capacity;
  std::size_t length = 0;
  for (;;) {
    poll_cancel();
    if (length == file.capacity) {
      const std::size_t bigger = file.capacity * 2;
      file.buffer = static_cast<char*>(engine_realloc(file.buffer, bigger + kSlack));
      file.capacity = bigger;
    }
    const std::size_t room = file.capacity - length;
    const ssize_t got = read(file.handle, file.buffer + length, room < kPiece ? room : kPiece);
    if (got < 0) {
      if (errno == EINTR) continue;
      report_file_error(file.name, errno);
      return false;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  file.length = length;
  if (file.capacity < file.length + 5) {  // only after a buffer filled to the last byte
    file.buffer = static_cast<char*>(engine_realloc(file.buffer, file.length + 5 + kSlack));
    file.capacity = file.length + 5;
  }
  return true;
}

// The first block of the file holds a NUL byte.
bool looks_binary(const FileText& file) {
  const std::size_t block = S_ISREG(file.status.st_mode) ? 8192 : 4096;
  return std::memchr(file.buffer, '\0', file.length < block ? file.length : block) != nullptr;
}

void finish_text(FileText& file) {
  if (file.length != 0 && file.buffer[file.length - 1] != '\n') {
    file.buffer[file.length++] = '\n';
    file.missing_newline = !options.ignore_blank_lines;
  }
  std::memset(file.buffer + file.length, 0, 4 + kSlack);
}

bool at_line_start(const FileText& file, std::size_t position) {
  return position == 0 || file.buffer[position - 1] == '\n';
}

void find_prefix() {
  FileText& f0 = files[0];
  FileText& f1 = files[1];
  const std::size_t shorter = f0.length < f1.length ? f0.length : f1.length;
  std::size_t p = 0;
  for (bool equal = true; equal && p + 8 <= shorter;) {
    poll_cancel();
    const std::size_t stop = shorter - p > kPiece ? p + kPiece : shorter;
    for (; p + 8 <= stop; p += 8) {
      std::uint64_t a, b;
      std::memcpy(&a, f0.buffer + p, 8);
      std::memcpy(&b, f1.buffer + p, 8);
      if (a != b) {
        equal = false;
        break;
      }
    }
  }
  while (p < shorter && f0.buffer[p] == f1.buffer[p]) ++p;

  const bool ed = options.output_style == STYLE_ED || options.output_style == STYLE_FORWARD_ED;
  if (!ed) {
    // A difference that is only the appended line end belongs to the last line.
    const bool beyond0 = p > f0.length - (f0.missing_newline ? 1 : 0);
    const bool beyond1 = p > f1.length - (f1.missing_newline ? 1 : 0);
    if (beyond0 != beyond1 && p > 0) --p;
  }
  while (p > 0 && f0.buffer[p - 1] != '\n') --p;
  f0.prefix_end = p;
  f1.prefix_end = p;
}

void find_suffix() {
  FileText& f0 = files[0];
  FileText& f1 = files[1];
  const bool ed = options.output_style == STYLE_ED || options.output_style == STYLE_FORWARD_ED;
  if (f0.missing_newline != f1.missing_newline && !ed) {
    f0.suffix_begin = f0.length;
    f1.suffix_begin = f1.length;
    return;
  }
  const std::size_t limit = f0.prefix_end + (f0.length > f1.length ? f0.length - f1.length : 0);
  std::size_t e0 = f0.length;
  std::size_t e1 = f1.length;
  for (bool equal = true; equal && e0 > limit;) {
    poll_cancel();
    const std::size_t stop = e0 - limit > kPiece ? e0 - kPiece : limit;
    while (e0 > stop && f0.buffer[e0 - 1] == f1.buffer[e1 - 1]) {
      --e0;
      --e1;
    }
    equal = e0 == stop;
  }
  // Hand lines back to the middle: the rest of a partial line, and one more line so that
  // change runs can slide onto it.
  int lines = at_line_start(f0, e0) && at_line_start(f1, e1) ? 1 : 2;
  const std::size_t from = e0;
  while (lines-- > 0 && e0 < f0.length) {
    while (f0.buffer[e0++] != '\n') {
    }
  }
  f0.suffix_begin = e0;
  f1.suffix_begin = e1 + (e0 - from);
}

std::size_t count_lines(const char* text, std::size_t length) {
  std::size_t count = 0;
  const char* p = text;
  const char* end = text + length;
  while (p < end) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (lf == nullptr) break;
    if ((++count & 0xFFFF) == 0) poll_cancel();
    p = static_cast<const char*>(lf) + 1;
  }
  return count;
}

void build_line_table(FileText& file) {
  const std::size_t count =
      count_lines(file.buffer + file.prefix_end, file.suffix_begin - file.prefix_end);
  file.line_count = count;
  file.line_starts = static_cast<std::size_t*>(engine_alloc((count + 1) * sizeof(std::size_t)));
  file.classes = static_cast<int*>(engine_alloc((count + 1) * sizeof(int)));
  std::size_t position = file.prefix_end;
  for (std::size_t i = 0; i < count; ++i) {
    if ((i & 0xFFFF) == 0) poll_cancel();
    file.line_starts[i] = position;
    const void* lf = std::memchr(file.buffer + position, '\n', file.suffix_begin - position);
    position = static_cast<std::size_t>(static_cast<const char*>(lf) - file.buffer) + 1;
  }
  // The stored last line of a text whose line end was appended stops before it.
  if (count > 0 && position == file.length && file.missing_newline) --position;
  file.line_starts[count] = position;
}

inline const char* line_text(const FileText& file, std::size_t i) {
  return file.buffer + file.line_starts[i];
}

inline std::uint32_t rotate7(std::uint32_t h) {
  return (h << 7) | (h >> 25);
}

// White space under -w: the engine's own table, independent of the locale.
inline bool is_white(unsigned char c) {
  return c == 0x08 || c == 0x09 || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x20 || c == 0xA0;
}
inline unsigned char to_lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + 32 : c;
}
inline unsigned char to_upper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 32 : c;
}

// The hash under -i, -b, -w: one byte at a time, following the equality rules.
std::uint32_t hash_folded(const unsigned char* p, const unsigned char* end) {
  std::uint32_t h = 0;
  while (p < end) {
    unsigned char c = *p++;
    if (options.ignore_all_space) {
      if (is_white(c)) continue;
    } else if (options.ignore_space_change && (c == ' ' || c == '\t')) {
      while (p < end && (*p == ' ' || *p == '\t')) ++p;
      if (p == end) break;
      h = ' ' + rotate7(h);
      continue;
    }
    if (options.ignore_case) c = to_lower(c);
    h = c + rotate7(h);
  }
  return h;
}

// The hash of exact lines, eight bytes at a time (the buffer's slack makes the last,
// partial word safe to load).
inline std::uint32_t hash_exact(const char* p, std::size_t n) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    p += 8;
    n -= 8;
  }
  if (n > 0) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    w &= ~0ull >> (64 - 8 * n);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
  }
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Class records exist only while classes are given: for each class, the side and index of
// its first line, found through an open-addressed table of (hash, class) pairs.
struct ClassTable {
  std::uint64_t* slots = nullptr;
  std::size_t mask = 0;
  std::uint32_t* first_line = nullptr;  // side in the top bit, line index below
  int next_class = 1;
};

void hash_lines(FileText& file, int side, ClassTable& table) {
  const bool folded =
      options.ignore_case || options.ignore_space_change || options.ignore_all_space;
  for (std::size_t i = 0; i < file.line_count; ++i) {
    if ((i & 0x3FFF) == 0) poll_cancel();
    const char* text = line_text(file, i);
    const std::size_t content = line_text_length(file, i);
    const bool has_end = line_has_end(file, i);
    const std::uint32_t h =
        folded ? hash_folded(reinterpret_cast<const unsigned char*>(text),
                             reinterpret_cast<const unsigned char*>(text) + content)
               : hash_exact(text, content);
    std::size_t slot = static_cast<std::size_t>(h * 0x9E3779B1u) & table.mask;
    int found = 0;
    for (;; slot = (slot + 1) & table.mask) {
      const std::uint64_t entry = table.slots[slot];
      if (entry == 0) break;
      if (static_cast<std::uint32_t>(entry >> 32) != h) continue;
      const int candidate = static_cast<int>(entry & 0xFFFFFFFFu);
      const std::uint32_t first = table.first_line[candidate];
      const FileText& other = files[first >> 31];
      const std::size_t other_index = first & 0x7FFFFFFFu;
      const std::size_t other_content = line_text_length(other, other_index);
      // Exact lines (and -i) also tell a last line without its line end from one with it.
      if (!options.lengths_may_differ &&
          (other_content != content || line_has_end(other, other_index) != has_end)) {
        continue;
      }
      if (lines_equal(line_text(other, other_index), other_content, text, content)) {
        found = candidate;
        break;
      }
    }
    if (found == 0) {
      found = table.next_class++;
      table.slots[slot] = (static_cast<std::uint64_t>(h) << 32) | static_cast<std::uint32_t>(found);
      table.first_line[found] =
          (static_cast<std::uint32_t>(side) << 31) | static_cast<std::uint32_t>(i);
    }
    file.classes[i] = found;
  }
}

void assign_classes() {
  const std::size_t total = files[0].line_count + files[1].line_count;
  if (total >= 0x7FFFFFFFu) {  // class numbers and line indexes are 31-bit
    show_error("Not enough memory");
    throw StorageExhausted{};
  }
  ClassTable table;
  std::size_t slots = 1024;
  while (slots < total * 2) slots *= 2;
  table.mask = slots - 1;
  try {
    table.slots = static_cast<std::uint64_t*>(engine_zalloc(slots * sizeof(std::uint64_t)));
    table.first_line =
        static_cast<std::uint32_t*>(engine_alloc((total + 1) * sizeof(std::uint32_t)));
    hash_lines(files[0], 0, table);
    hash_lines(files[1], 1, table);
  } catch (...) {
    std::free(table.slots);
    std::free(table.first_line);
    throw;
  }
  std::free(table.slots);
  std::free(table.first_line);
  files[0].class_limit = table.next_class;
  files[1].class_limit = table.next_class;
}

std::size_t count_prefix_lines() {
  return count_lines(files[0].buffer, files[0].prefix_end);
}

}  // namespace

namespace {

// Walks one line's text under -b and -w: the next byte to compare, or -1 at its end.
struct FoldedText {
  const unsigned char* p;
  const unsigned char* end;
  int next() {
    if (options.ignore_all_space) {
      while (p < end && is_white(*p)) ++p;
    } else if (options.ignore_space_change && p < end && (*p == ' ' || *p == '\t')) {
      while (p < end && (*p == ' ' || *p == '\t')) ++p;
      if (p == end) return -1;  // trailing blanks are ignored
      return ' ';
    }
    if (p == end) return -1;
    const unsigned char c = *p++;
    return options.ignore_case ? to_upper(c) : c;
  }
};

}  // namespace

bool lines_equal(const char* a, std::size_t a_length, const char* b, std::size_t b_length) {
  if (a_length == b_length && std::memcmp(a, b, a_length) == 0) return true;
  if (!options.ignore_case && !options.ignore_space_change && !options.ignore_all_space) {
    return false;
  }
  const auto* pa = reinterpret_cast<const unsigned char*>(a);
  const auto* pb = reinterpret_cast<const unsigned char*>(b);
  FoldedText x{pa, pa + a_length};
  FoldedText y{pb, pb + b_length};
  for (;;) {
    const int c = x.next();
    const int d = y.next();
    if (c != d) return false;
    if (c < 0) return true;
  }
}

ReadResult read_texts() {
  FileText& f0 = files[0];
  FileText& f1 = files[1];
  if (!read_file(f0)) return READ_TROUBLE;
  if (f1.shares_buffer) {
    f1.buffer = f0.buffer;
    f1.capacity = f0.capacity;
    f1.length = f0.length;
  } else if (!read_file(f1)) {
    return READ_TROUBLE;
  }
  // Binary files are compared by all their bytes.
  if (!options.treat_all_as_text && (looks_binary(f0) || looks_binary(f1))) return READ_BINARY;
  if (f1.shares_buffer) f1.capacity = f0.capacity;

  finish_text(f0);
  if (f1.shares_buffer) {
    f1.length = f0.length;
    f1.missing_newline = f0.missing_newline;
  } else {
    finish_text(f1);
  }

  if (f1.shares_buffer) {
    for (FileText* file : {&f0, &f1}) {
      file->prefix_end = file->length;
      file->suffix_begin = file->length;
    }
  } else {
    find_prefix();
    find_suffix();
  }
  build_line_table(f0);
  build_line_table(f1);
  const bool identical = f0.prefix_end == f0.suffix_begin && f1.prefix_end == f1.suffix_begin;
  const std::size_t leading = identical ? 0 : count_prefix_lines();
  f0.prefix_lines = leading;
  f1.prefix_lines = leading;
  if (!identical) assign_classes();
  return READ_TEXT;
}

bool binary_files_differ() {
  const FileText& f0 = files[0];
  const FileText& f1 = files[1];
  if (S_ISREG(f0.status.st_mode) && S_ISREG(f1.status.st_mode) &&
      f0.status.st_size != f1.status.st_size) {
    return true;
  }
  if (f0.length != f1.length) return true;
  for (std::size_t at = 0; at < f0.length; at += kPiece) {
    poll_cancel();
    const std::size_t n = f0.length - at < kPiece ? f0.length - at : kPiece;
    if (std::memcmp(f0.buffer + at, f1.buffer + at, n) != 0) return true;
  }
  return false;
}

}  // namespace engine
