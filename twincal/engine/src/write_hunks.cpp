// The normal-format writer and the lazily opened output file.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine_state.h"

namespace engine {
namespace {

constexpr std::size_t kOutputBlock = std::size_t{64} * 1024;

// Writes out what is pending; a failure sticks until the stream is closed.
void drain() {
  if (!output.pending.empty() && !output.write_failed &&
      std::fwrite(output.pending.data(), 1, output.pending.size(), output.stream) !=
          output.pending.size()) {
    output.write_failed = true;
  }
  output.pending.clear();
}

// The platform's line end is LF: text goes out as it is.
void put(std::string_view text) {
  output.pending.append(text);
  if (output.pending.size() >= kOutputBlock) {
    poll_cancel();
    drain();
  }
}

void put_number(std::size_t value) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%zu", value);
  put(std::string_view(text, static_cast<std::size_t>(n)));
}

// A range of side lines (first, last) as 1-based numbers of the whole file.
void put_range(const FileText& file, std::size_t first_plus_one, std::size_t last_plus_one) {
  // Indexes are passed plus one so that an empty range at the start (last = first - 1)
  // stays unsigned.
  const std::size_t a = first_plus_one + file.prefix_lines;
  const std::size_t b = last_plus_one + file.prefix_lines;
  if (a < b) {
    put_number(a);
    put(",");
  }
  put_number(b);
}

void put_marker(const char* marker) {
  put(marker);
  put(options.tab_after_marker ? "\t" : " ");
}

// The line's bytes with tabs expanded to stops of 8; backspace, carriage return, vertical
// tab and form feed keep the column as a terminal would.
void put_expanded(const char* marker, const char* p, const char* end) {
  std::string text;
  std::size_t column = 0;
  for (; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '\t': {
        const std::size_t blanks = 8 - column % 8;
        text.append(blanks, ' ');
        column += blanks;
        break;
      }
      case '\b':
        if (column > 0) {
          text.push_back('\b');
          --column;
        }
        break;
      case '\r':
        text.push_back('\r');
        column = 0;
        if (p + 1 < end && p[1] != '\n' && *marker != '\0') {
          text.append(marker);
          text.push_back(options.tab_after_marker ? '\t' : ' ');
        }
        break;
      case '\v':
      case '\f':
        text.push_back(static_cast<char>(c));
        break;
      default:
        text.push_back(static_cast<char>(c));
        if (c == ' ' || c == 0xA0 || (c >= 0x21 && c <= 0x7E)) ++column;
        break;
    }
  }
  put(text);
}

// The line's text and the output's own line end (LF, whatever the file's line end was).
void write_line(const char* marker, const FileText& file, std::size_t index) {
  if (*marker != '\0') put_marker(marker);
  const char* begin = file.buffer + file.line_starts[index];
  const char* end = begin + line_text_length(file, index);
  if (options.expand_tabs) {
    put_expanded(marker, begin, end);
  } else {
    put(std::string_view(begin, static_cast<std::size_t>(end - begin)));
  }
  // Only the last line of a file without a final line end lacks one; the remark goes on
  // a line of its own so that the text line stays exactly the file's line.
  if (line_has_end(file, index) || *marker == '\0') {
    put("\n");
  } else {
    put("\n\\ No newline at end of file\n");
  }
}

bool line_ignorable(const FileText& file, std::size_t index) {
  const char* begin = file.buffer + file.line_starts[index];
  const std::size_t length = line_text_length(file, index);
  if (options.ignore_blank_lines && length == 0) return true;
  if (options.ignore_patterns.empty()) return false;
  for (const regex_t& pattern : options.ignore_patterns) {
    regmatch_t span[1];
    span[0].rm_so = 0;
    span[0].rm_eo = static_cast<regoff_t>(length);
    if (regexec(&pattern, begin, 1, span, REG_STARTEND) == 0) return true;
  }
  return false;
}

}  // namespace

bool hunk_not_ignorable(const ChangeRecord& record) {
  if (!options.ignore_blank_lines && options.ignore_patterns.empty()) return true;
  for (std::size_t k = 0; k < record.deleted; ++k) {
    if (!line_ignorable(files[0], record.line0 + k)) return true;
  }
  for (std::size_t k = 0; k < record.inserted; ++k) {
    if (!line_ignorable(files[1], record.line1 + k)) return true;
  }
  return false;
}

void open_output() {
  if (output.stream != nullptr) return;
  std::FILE* stream = stdout;
  if (options.output_named) {
    stream = std::fopen(options.output_name.c_str(), output.opened_before ? "ab" : "wb");
    if (stream == nullptr) {
      show_error("Can't open output file");
      output.trouble = true;
      return;
    }
  }
  output.pending.reserve(kOutputBlock + 4096);
  output.stream = stream;
  output.write_failed = false;
  output.opened_before = true;
}

void close_output() {
  if (output.stream == nullptr) return;
  drain();
  bool ok =
      !output.write_failed && std::fflush(output.stream) == 0 && std::ferror(output.stream) == 0;
  if (output.stream != stdout && std::fclose(output.stream) != 0) ok = false;
  output.stream = nullptr;
  output.pending.clear();
  if (!ok) {
    show_error("Error writing temp. file");
    output.trouble = true;
  }
}

void abandon_output() {
  output.pending.clear();
  if (output.stream != nullptr && output.stream != stdout) (void)std::fclose(output.stream);
  output.stream = nullptr;
  // Nothing half written stays behind: a file of this call's is removed, closed or not.
  if (options.output_named && output.opened_before) (void)unlink(options.output_name.c_str());
  output.opened_before = false;
}

void write_message(const char* format, const char* first, const char* second) {
  if (output.stream == nullptr) return;
  const int n = std::snprintf(nullptr, 0, format, first, second);
  if (n < 0) return;
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  (void)std::snprintf(text.data(), text.size(), format, first, second);
  text.resize(static_cast<std::size_t>(n));
  put(text);
}

void write_hunks(const ChangeRecord* list) {
  for (const ChangeRecord* r = list; r != nullptr; r = r->next) {
    poll_cancel();
    std::size_t deletes = r->deleted;
    std::size_t inserts = r->inserted;
    if ((options.ignore_blank_lines || !options.ignore_patterns.empty()) &&
        !hunk_not_ignorable(*r)) {
      deletes = inserts = 0;
    }
    if (deletes == 0 && inserts == 0) continue;
    open_output();
    if (output.stream == nullptr) continue;  // reported; the next hunk tries again

    put_range(files[0], r->line0 + 1, r->line0 + r->deleted);
    put(inserts == 0 ? "d" : deletes != 0 ? "c" : "a");
    put_range(files[1], r->line1 + 1, r->line1 + r->inserted);
    put("\n");
    for (std::size_t k = 0; k < deletes; ++k) write_line("<", files[0], r->line0 + k);
    if (deletes != 0 && inserts != 0) put("---\n");
    for (std::size_t k = 0; k < inserts; ++k) write_line(">", files[1], r->line1 + k);
  }
}

}  // namespace engine
