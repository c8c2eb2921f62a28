#include "twincal/core/comparison.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <future>
#include <new>
#include <stdexcept>
#include <tuple>

#include <sys/stat.h>

#include "engine/engine.h"
#include "plat/open_regular.h"
#include "twincal/core/blank_alignment.h"
#include "twincal/core/difference_parser.h"
#include "twincal/core/display_state.h"
#include "twincal/core/engine_call.h"
#include "twincal/core/navigation.h"
#include "twincal/core/temp_folder.h"
#include "twincal/core/text_file.h"

namespace twincal {
namespace {

std::string absolute_name(const std::string& path) {
  std::error_code ignored;
  const auto absolute = std::filesystem::absolute(path, ignored);
  return absolute.empty() ? path : absolute.string();
}

void take_text(file_side& side, const std::string& path, loaded_text&& text) {
  side.path = path;
  side.lines = std::move(text.lines);
  side.line_count = text.line_count;
  side.crlf_line_ends = text.crlf_line_ends;
  side.identity = text.identity;
}

void install_lines(file_side& side, file_side&& loaded) {
  side.lines = std::move(loaded.lines);
  side.line_count = loaded.line_count;
  side.crlf_line_ends = loaded.crlf_line_ends;
  side.identity = loaded.identity;
}

loaded_text shown_text(const file_side& side) {
  loaded_text text;
  text.lines = side.lines;
  text.line_count = side.line_count;
  text.crlf_line_ends = side.crlf_line_ends;
  text.identity = side.identity;
  return text;
}

// The shown lines are still the file's when it is in the state they were read in.
bool still_as_read(const loaded_text& shown, const std::string& path) {
  return shown.identity && current_identity(path) == shown.identity;
}

using reading = std::future<std::optional<loaded_text>>;

reading read_beside(const std::string& path, std::error_code& error) {
  return std::async(std::launch::async, [&path, &error] { return read_text_lines(path, error); });
}

comparison_outcome failed(comparison_outcome&& outcome, const std::string& message) {
  outcome.status = comparison_status::failed;
  outcome.left = file_side{};
  outcome.right = file_side{};
  if (!message.empty()) outcome.messages.emplace_back(message, message_kind::Error);
  return std::move(outcome);
}

// Why `path` is not a regular file we can compare; none when it is one.
std::error_code not_regular_reason(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {errno, std::generic_category()};
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(info.st_mode)) return plat::not_a_regular_file_error();
  return {};
}

// "Error opening file" naming the first side that could not be read and why.
std::string open_error_message(const comparison_request& request, bool left_read,
                               const std::error_code& left_error, bool right_read,
                               const std::error_code& right_error) {
  for (const auto& [path, read, error] :
       {std::tuple{&request.left_path, left_read, left_error},
        std::tuple{&request.right_path, right_read, right_error}}) {
    const std::error_code reason = read ? not_regular_reason(*path) : error;
    if (!read || reason) return file_message("Error opening file", *path, reason);
  }
  return "Error opening file";
}

}  // namespace

comparison_request make_comparison_request() {
  return {left_side.path,  right_side.path, left_side.line_count,  right_side.line_count,
          compress_spaces, compare_options, shown_text(left_side), shown_text(right_side)};
}

std::vector<std::string> engine_arguments(const std::string& output_path,
                                          const std::string& left_path,
                                          const std::string& right_path, bool compress,
                                          const comparison_options& options) {
  std::vector<std::string> arguments{"diff", "-s", "-a"};
  if (compress || options.ignore_white_space) arguments.emplace_back("-w");
  if (options.ignore_case) arguments.emplace_back("-i");
  if (options.ignore_space_amount) arguments.emplace_back("-b");
  if (options.ignore_blank_lines) arguments.emplace_back("-B");
  arguments.emplace_back("-o");
  arguments.push_back(output_path);
  arguments.push_back(absolute_name(left_path));
  arguments.push_back(absolute_name(right_path));
  return arguments;
}

namespace {

comparison_outcome compare_files_or_throw(const comparison_request& request,
                                          const std::atomic<bool>* cancel) {
  comparison_outcome outcome;
  if (request.left_line_count <= 0 || request.right_line_count <= 0) return outcome;

  // Compare what is shown: a side whose file may have changed since it was read is read
  // again now, beside the engine (which reads the files on its own), and the blocks are
  // checked against exactly the lines installed. A side whose file is provably as it was
  // read keeps its lines, provided the file is still so once the engine has read it.
  const bool left_kept = still_as_read(request.left_shown, request.left_path);
  const bool right_kept = still_as_read(request.right_shown, request.right_path);
  std::error_code left_error;
  std::error_code right_error;
  reading left_reading;
  reading right_reading;
  if (!left_kept) left_reading = read_beside(request.left_path, left_error);
  if (!right_kept) right_reading = read_beside(request.right_path, right_error);

  // The engine opens its operands as they are: a FIFO put in a file's place would hold it
  // (and this comparison, past any cancel) until something writes to it.
  const bool both_regular = current_identity(request.left_path).has_value() &&
                            current_identity(request.right_path).has_value();
  std::error_code error;
  auto folder = private_temp_folder::create(error);
  int result = 2;
  if (folder && both_regular) {
    result =
        call_engine(engine_arguments(folder->output_path().string(), request.left_path,
                                     request.right_path, request.compress_spaces, request.options),
                    cancel);
  }
  auto left_text = left_kept ? std::optional(request.left_shown) : left_reading.get();
  auto right_text = right_kept ? std::optional(request.right_shown) : right_reading.get();
  const bool kept_sides_held =
      (!left_kept || still_as_read(request.left_shown, request.left_path)) &&
      (!right_kept || still_as_read(request.right_shown, request.right_path));
  if (cancel != nullptr && cancel->load()) {
    outcome = failed(std::move(outcome), {});
    outcome.status = comparison_status::cancelled;
    return outcome;
  }
  if (!left_text || !right_text || !both_regular) {
    return failed(std::move(outcome), open_error_message(request, left_text.has_value(), left_error,
                                                         right_text.has_value(), right_error));
  }
  if (left_text->line_count <= 0 || right_text->line_count <= 0) return outcome;
  if (!folder) return failed(std::move(outcome), "tempnam: can't create file name ");
  take_text(outcome.left, request.left_path, std::move(*left_text));
  take_text(outcome.right, request.right_path, std::move(*right_text));

  const std::string output = folder->output_path().string();
  const bool engine_done = result == 0 || result == 1;
  std::FILE* stream = std::fopen(output.c_str(), "re");
  parse_result parsed;
  if (stream != nullptr) {
    parsed = parse_difference_output(stream);
    (void)std::fclose(stream);
  } else if (errno != ENOENT || !engine_done) {
    return failed(std::move(outcome), "Could not open temporary file");
  }
  // After a failed write the engine has said so; what it left is not the whole answer.
  if (!engine_done) return failed(std::move(outcome), {});
  // When everything that differs is ignored, the engine may write no block, or no output
  // at all: no differences to show.
  const bool all_ignored = parsed.valid && !parsed.identical && parsed.block_count == 0;
  if (!parsed.valid || !kept_sides_held ||
      !blocks_fit_files(parsed.lists, outcome.left.line_count, outcome.right.line_count)) {
    return failed(std::move(outcome),
                  "The files changed while they were compared; please run Diff again");
  }

  if (parsed.identical || all_ignored) {
    outcome.status = comparison_status::identical;
    outcome.messages.emplace_back(
        all_ignored ? "The files differ only in what is ignored" : "Files are identical",
        message_kind::Info);
    return outcome;
  }
  outcome.status = comparison_status::different;
  outcome.left.line_ranges = std::move(parsed.lists.left_line_ranges);
  outcome.left.filler_ranges = std::move(parsed.lists.left_filler_ranges);
  outcome.right.line_ranges = std::move(parsed.lists.right_line_ranges);
  outcome.right.filler_ranges = std::move(parsed.lists.right_filler_ranges);
  if (request.compress_spaces) align_blank_lines(outcome.left, outcome.right);
  return outcome;
}

}  // namespace

comparison_outcome compare_files(const comparison_request& request,
                                 const std::atomic<bool>* cancel) {
  // Files too large for memory end the comparison, never the program (this may run on a
  // thread of the window's, where nothing would catch it).
  try {
    return compare_files_or_throw(request, cancel);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  comparison_outcome outcome;
  outcome.status = comparison_status::failed;
  outcome.messages.emplace_back("Not enough memory", message_kind::Error);
  return outcome;
}

void install_comparison(comparison_outcome&& outcome) {
  for (const auto& [text, kind] : outcome.messages) show_message(text, kind);
  if (outcome.status == comparison_status::identical ||
      outcome.status == comparison_status::different) {
    clear_blocks();
    install_lines(left_side, std::move(outcome.left));
    install_lines(right_side, std::move(outcome.right));
    if (outcome.status == comparison_status::different) {
      left_side.line_ranges = std::move(outcome.left.line_ranges);
      left_side.filler_ranges = std::move(outcome.left.filler_ranges);
      right_side.line_ranges = std::move(outcome.right.line_ranges);
      right_side.filler_ranges = std::move(outcome.right.filler_ranges);
    }
    not_compared = 0;
    host().repaint_panes();
  }
  count_total_rows();
  // A reloaded file may have become shorter than the row at the top.
  if (total_rows > 0 && top_row >= total_rows) scroll_to_row(total_rows - 1);
}

void run_comparison() {
  install_comparison(compare_files(make_comparison_request(), nullptr));
}

}  // namespace twincal
