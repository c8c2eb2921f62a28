#include "twincal/core/comparison.h"

#include <cstdio>
#include <filesystem>
#include <future>
#include <new>
#include <stdexcept>

#include "engine/engine.h"
#include "twincal/core/blank_alignment.h"
#include "twincal/core/difference_parser.h"
#include "twincal/core/display_state.h"
#include "twincal/core/engine_call.h"
#include "twincal/core/line_release.h"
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
}

void install_lines(file_side& side, file_side&& loaded) {
  release_lines(std::exchange(side.lines, std::move(loaded.lines)));
  side.line_count = loaded.line_count;
  side.crlf_line_ends = loaded.crlf_line_ends;
}

comparison_outcome failed(comparison_outcome&& outcome, const char* message) {
  outcome.status = comparison_status::failed;
  outcome.left = file_side{};
  outcome.right = file_side{};
  if (message != nullptr) outcome.messages.emplace_back(message, message_kind::Error);
  return std::move(outcome);
}

}  // namespace

comparison_request make_comparison_request() {
  return {left_side.path, right_side.path, left_side.line_count, right_side.line_count,
          compress_spaces};
}

std::vector<std::string> engine_arguments(const std::string& output_path,
                                          const std::string& left_path,
                                          const std::string& right_path, bool compress) {
  std::vector<std::string> arguments{"diff", "-s", "-a"};
  if (compress) arguments.emplace_back("-w");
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

  // Compare what is shown: both sides are read again now, and the blocks are checked
  // against exactly these lines. The reading runs beside the engine, which reads the same
  // files on its own.
  std::error_code left_error;
  std::error_code right_error;
  auto left_reading = std::async(std::launch::async,
                                 [&] { return read_text_lines(request.left_path, left_error); });
  auto right_reading = std::async(std::launch::async,
                                  [&] { return read_text_lines(request.right_path, right_error); });

  std::error_code error;
  auto folder = private_temp_folder::create(error);
  int result = 2;
  if (folder) {
    result = call_engine(engine_arguments(folder->output_path().string(), request.left_path,
                                          request.right_path, request.compress_spaces),
                         cancel);
  }
  auto left_text = left_reading.get();
  auto right_text = right_reading.get();
  if (cancel != nullptr && cancel->load()) {
    outcome = failed(std::move(outcome), nullptr);
    outcome.status = comparison_status::cancelled;
    return outcome;
  }
  if (!left_text || !right_text) return failed(std::move(outcome), "Error opening file");
  if (left_text->line_count <= 0 || right_text->line_count <= 0) return outcome;
  if (!folder) return failed(std::move(outcome), "tempnam: can't create file name ");
  take_text(outcome.left, request.left_path, std::move(*left_text));
  take_text(outcome.right, request.right_path, std::move(*right_text));

  const std::string output = folder->output_path().string();
  std::FILE* stream = std::fopen(output.c_str(), "re");
  if (stream == nullptr) return failed(std::move(outcome), "Could not open temporary file");
  parse_result parsed = parse_difference_output(stream);
  (void)std::fclose(stream);
  // After a failed write the engine has said so; what it left is not the whole answer.
  if (result != 0 && result != 1) return failed(std::move(outcome), nullptr);
  if (!parsed.valid ||
      !blocks_fit_files(parsed.lists, outcome.left.line_count, outcome.right.line_count)) {
    return failed(std::move(outcome),
                  "The files changed while they were compared; please run Diff again");
  }

  if (parsed.identical) {
    outcome.status = comparison_status::identical;
    outcome.messages.emplace_back("Files are identical", message_kind::Info);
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
