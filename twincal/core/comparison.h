#pragma once
// The Diff command.
//
// A comparison has two halves so that the window can run the engine on another thread and
// keep painting:
//
//   compare_files(request, cancel)   any thread; reloads both files (unless a file is
//                                    provably as it was read), runs the engine on a
//                                    private temporary file, parses and checks the blocks,
//                                    aligns blank lines. Touches none of the program's
//                                    state; the engine's own messages go to show_message
//                                    from this thread while the engine waits.
//   install_comparison(outcome)      the window's thread, afterwards: shows the messages of
//                                    the comparison, installs lines and lists when it gave a
//                                    result, and recomputes the row count.
//
// A comparison that fails or is cancelled changes nothing: lists, not_compared and display
// stay as they were. run_comparison() does both halves in one go.

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "twincal/core/file_side.h"
#include "twincal/core/messages.h"
#include "twincal/core/text_file.h"

namespace twincal {

struct comparison_request {
  std::string left_path;
  std::string right_path;
  int32_t left_line_count = -1;  // the sides' counts when Diff was chosen
  int32_t right_line_count = -1;
  bool compress_spaces = false;
  comparison_options options;
  // What the panes show, with each file's state when it was read (text_file.h). A side
  // whose file still has that state is compared as shown without reading it again.
  loaded_text left_shown;
  loaded_text right_shown;
};

// Reads the program's state (window's thread).
comparison_request make_comparison_request();

enum class comparison_status {
  not_run,    // a side had no lines: nothing compared, no message
  failed,     // a file could not be reloaded, the engine wrote nothing or failed
  cancelled,  // the cancel flag was set
  identical,
  different,
};

struct comparison_outcome {
  comparison_status status = comparison_status::not_run;
  // Reloaded lines and, for different, the new lists (set only for identical and different).
  file_side left;
  file_side right;
  // Messages of the merge tool itself, shown by install_comparison in order.
  std::vector<std::pair<std::string, message_kind>> messages;
};

// `cancel` may be null; another thread sets it to abandon the run.
comparison_outcome compare_files(const comparison_request& request,
                                 const std::atomic<bool>* cancel);

void install_comparison(comparison_outcome&& outcome);

// The whole Diff command on the window's thread.
void run_comparison();

// The argument vector given to the engine: "diff", "-s", "-a", ["-w"], ["-i"], ["-b"],
// ["-B"], "-o", output, left, right ("-w" for Compress spaces or Ignore white space; names
// made absolute, so a name starting with '-' stays a file name).
std::vector<std::string> engine_arguments(const std::string& output_path,
                                          const std::string& left_path,
                                          const std::string& right_path, bool compress,
                                          const comparison_options& options = {});

}  // namespace twincal
