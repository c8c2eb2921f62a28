#pragma once
// The engine's module-level state: the option state of one call and the two files of the
// pair being compared. run_engine resets all of it before it scans the options.

#include <regex.h>
#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

enum OutputStyle {
  STYLE_NORMAL = 0,
  STYLE_CONTEXT = 1,
  STYLE_UNIFIED = 2,
  STYLE_ED = 3,
  STYLE_FORWARD_ED = 4,
  STYLE_RCS = 5,
  STYLE_IFDEF = 6,
  STYLE_SIDE_BY_SIDE = 7,
};

struct OptionState {
  OutputStyle output_style = STYLE_NORMAL;
  int context_lines = -1;
  bool treat_all_as_text = false;
  bool ignore_space_change = false;
  bool ignore_all_space = false;
  bool lengths_may_differ = false;
  bool ignore_case = false;
  bool ignore_blank_lines = false;
  std::vector<regex_t> ignore_patterns;
  bool report_identical = false;
  bool expand_tabs = false;
  bool tab_after_marker = false;
  bool speed_heuristic = false;
  // Any length: the name is kept whole, never cut to a fixed field. Without -o the
  // output goes to standard output; an empty -o name is a file that cannot be created.
  std::string output_name;
  bool output_named = false;
  int width = 130;
  int sdiff_half_width = 0;
  int sdiff_column2_offset = 0;
  bool suppress_if_no_difference = true;
  char line_end = '\n';
};

// One side of the pair (old = 0, new = 1). Positions are byte offsets into buffer.
struct FileText {
  std::string name;
  struct stat status {};
  char* buffer = nullptr;
  std::size_t capacity = 0;
  std::size_t length = 0;
  std::size_t prefix_end = 0;
  std::size_t suffix_begin = 0;
  std::size_t* line_starts = nullptr;  // line_count + 1 entries
  std::size_t line_count = 0;
  std::size_t prefix_lines = 0;
  int* classes = nullptr;
  int class_limit = 0;
  int handle = -1;
  bool shares_buffer = false;  // side 1 reading the same handle as side 0
  bool missing_newline = false;
};

struct ChangeRecord {
  ChangeRecord* next = nullptr;
  std::size_t inserted = 0;
  std::size_t deleted = 0;
  std::size_t line0 = 0;
  std::size_t line1 = 0;
  char ignore = 0;
};

struct OutputState {
  std::FILE* stream = nullptr;
  std::string pending;        // written out in large blocks
  bool write_failed = false;  // sticks until the stream is closed
  // Pairs of a directory comparison each open the file anew; only the first open of a
  // call truncates it, so no pair's hunks replace another's.
  bool opened_before = false;
  // The output could not be created or written: the call's result is 2.
  bool trouble = false;
  const char* name0 = nullptr;
  const char* name1 = nullptr;
  int depth = 0;
};

extern OptionState options;
extern FileText files[2];
extern OutputState output;

// Storage for a comparison. A failed request shows "Not enough memory" (new storage) or
// "virtual memory exhausted" (enlarging) and throws StorageExhausted, which abandons the
// call with result 2; everything already taken is released by release_pair.
struct StorageExhausted {};
void* engine_alloc(std::size_t bytes);
void* engine_realloc(void* block, std::size_t bytes);
void* engine_zalloc(std::size_t bytes);

// The host's cancel flag; poll_cancel throws Cancelled once it is set, which abandons the
// call like a storage failure (without a message). Long loops call it every few
// thousand steps, so a cancel is seen within milliseconds.
struct Cancelled {};
extern const std::atomic<bool>* cancel_flag;
extern long long checks_before_cancel;  // tests only; -1 is off
inline void poll_cancel() {
  if (cancel_flag != nullptr && cancel_flag->load(std::memory_order_relaxed)) throw Cancelled{};
  if (checks_before_cancel >= 0 && checks_before_cancel-- == 0) throw Cancelled{};
}

// Messages (messages.cpp).
void show_error(const char* text);
// "<name>: <system error text>" (or the reason given) on the error stream.
void report_file_error(const std::string& name, int error_number);
void report_file_error(const std::string& name, const std::string& reason);

// The pair (read_texts.cpp, compare_texts.cpp).
enum ReadResult { READ_TEXT, READ_BINARY, READ_TROUBLE };
ReadResult read_texts();
bool binary_files_differ();
// Lines are bytes split at LF. A line's text is its bytes before the LF, less a CR right
// before the LF, which belongs to the line end; every other byte is text. Only the last
// line of a file can lack its LF (an appended one is not stored as part of the line).
inline bool line_has_end(const FileText& file, std::size_t i) {
  return file.line_starts[i + 1] > file.line_starts[i] &&
         file.buffer[file.line_starts[i + 1] - 1] == '\n';
}
inline std::size_t line_text_length(const FileText& file, std::size_t i) {
  const std::size_t begin = file.line_starts[i];
  std::size_t end = file.line_starts[i + 1];
  if (end > begin && file.buffer[end - 1] == '\n') {
    --end;
    if (end > begin && file.buffer[end - 1] == '\r') --end;
  }
  return end - begin;
}
// Equality of two lines' texts under -i, -b and -w (exact without them).
bool lines_equal(const char* a, std::size_t a_length, const char* b, std::size_t b_length);
int compare_texts(int depth);
void release_pair();

// Output (write_hunks.cpp).
void open_output();
void close_output();
// Closes the output without flushing it and removes the file if this call opened it.
void abandon_output();
void write_hunks(const ChangeRecord* list);
// Returns false when the record, taken as a hunk, is ignorable under -B and -I.
bool hunk_not_ignorable(const ChangeRecord& record);
void write_message(const char* format, const char* first, const char* second);

// Whole operands (compare_operands.cpp).
int compare_operands(const char* old_name, const char* new_name);

}  // namespace engine
