#include "twincal/core/merged_output.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/open_regular.h"
#include "plat/replacement_file.h"
#include "plat/unique_fd.h"
#include "twincal/core/display_state.h"
#include "twincal/core/file_side.h"
#include "twincal/core/line_marks.h"
#include "twincal/core/messages.h"

namespace twincal {
namespace {

constexpr std::size_t kFlushAt = std::size_t{1} << 16;

void report_write_failure(const std::string& target, const std::error_code& error) {
  show_message(file_message("Error writing output file", target, error), message_kind::Error);
  show_message("Unable to merge files", message_kind::Error);
}

// Lines collected into large writes; the first failure sticks. Each line keeps the line end
// it had in its file; a line without one (the last of its file) that is followed by another
// line gets the merged file's line end, so that two lines never run together.
class file_output final : public merged_output {
 public:
  file_output(plat::ReplacementFile& file, std::string target)
      : file_(file), target_(std::move(target)) {}

  bool emit_line(std::string_view line, std::string_view line_end, int32_t /*counter*/) override {
    if (unended_) buffer_.append(merged_line_end());
    buffer_.append(line);
    buffer_.append(line_end);
    unended_ = line_end.empty();
    return buffer_.size() < kFlushAt || flush();
  }

  bool flush() {
    std::error_code error;
    const bool ok = file_.write(buffer_, error);
    buffer_.clear();
    if (!ok) {
      show_message(file_message("Error writing output file", target_, error), message_kind::Error);
    }
    return ok;
  }

 private:
  plat::ReplacementFile& file_;
  std::string target_;
  std::string buffer_;
  bool unended_ = false;
};

class printer_output final : public merged_output {
 public:
  printer_output(print_sink& printer, print_layout layout) : printer_(printer), layout_(layout) {}
  void block_line(pane from, int32_t block, int32_t line_index) override {
    marks_ = block_line_marks(from, block, line_index);
  }
  bool emit_line(std::string_view line, std::string_view /*line_end*/, int32_t counter) override {
    emit_print_line(printer_, layout_, line, counter, marks_);
    marks_.clear();
    return true;
  }

 private:
  print_sink& printer_;
  print_layout layout_;
  std::vector<char_span> marks_;  // of the next line
};

// Walks the blocks and emits the chosen lines.
class assembler {
 public:
  explicit assembler(merged_output& output) : output_(output) {}

  bool run() {
    int32_t next = 0;
    if (left_side.line_ranges && left_side.filler_ranges && right_side.line_ranges) {
      const range_list& left_lines = *left_side.line_ranges;
      const range_list& left_fillers = *left_side.filler_ranges;
      const range_list& right_lines = *right_side.line_ranges;
      for (std::size_t i = 0;
           i < left_lines.size() && i < right_lines.size() && i < left_fillers.size() &&
           !is_range_end(left_lines[i]) && !is_range_end(right_lines[i]);
           ++i) {
        const range_record& left = left_lines[i];
        const range_record& right = right_lines[i];
        const int32_t start = is_range_none(left) ? left_fillers[i].first : left.first;
        if (!emit(left_side, next, int64_t{start} - 2)) return false;
        const auto block = static_cast<int32_t>(i);
        if (!is_range_none(left) && left.selected != 0) {
          if (!emit(left_side, left.first - 1, int64_t{left.last} - 1, block)) return false;
        } else if (!is_range_none(right) && right.selected != 0) {
          if (!emit(right_side, right.first - 1, int64_t{right.last} - 1, block)) return false;
        }
        next = is_range_none(left) ? left_fillers[i].first - 1 : left.last;
      }
    }
    return emit(left_side, next, int64_t{left_side.line_count} - 1);
  }

 private:
  // Lines first..last of a side; a range past the file's end is reported once and cut.
  bool emit(const file_side& side, int32_t first, int64_t last, int32_t block = NO_BLOCK) {
    const int64_t count =
        std::min<int64_t>(side.line_count, static_cast<int64_t>(side.lines.size()));
    if (last >= side.line_count && !warned_) {
      show_message("There was an error in file differences.\nPlease check the output file",
                   message_kind::Error);
      warned_ = true;
    }
    last = std::min(last, count - 1);
    for (int64_t k = std::max(first, 0); k <= last; ++k) {
      const auto index = static_cast<std::size_t>(k);
      if (block != NO_BLOCK) {
        output_.block_line(&side == &left_side ? pane::left : pane::right, block,
                           static_cast<int32_t>(k));
      }
      if (!output_.emit_line(side.lines[index], side.lines.line_end(index), counter_)) {
        return false;
      }
      ++counter_;
    }
    return true;
  }

  merged_output& output_;
  int32_t counter_ = 0;
  bool warned_ = false;
};

bool has_unresolved_block() {
  if (!left_side.line_ranges || !right_side.line_ranges) return false;
  const range_list& left = *left_side.line_ranges;
  const range_list& right = *right_side.line_ranges;
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    if (is_range_end(left[i]) || is_range_end(right[i])) break;
    if (!is_range_none(left[i]) && left[i].selected == 0 && !is_range_none(right[i]) &&
        right[i].selected == 0) {
      return true;
    }
  }
  return false;
}

bool print_merged(print_sink* printer) {
  if (printer == nullptr) return false;
  print_sink::metrics page;
  if (!printer->begin_printing(page)) return false;
  printer_output output(*printer, make_print_layout(page.font_height, page.page_height));
  const bool ok = assembler(output).run();
  if (!ok) show_message("Unable to merge files", message_kind::Error);
  printer->end_printing();
  return ok;
}

// Only a regular file, or a name not taken yet, is replaced: the replacement file would
// put a regular file in the place of a device, a pipe or a folder. Nor is a file we may not
// write replaced: opening it for writing, as the tool always did, would have failed.
std::optional<plat::ReplacementFile> open_target(const std::string& target,
                                                 std::error_code& error) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      error = std::make_error_code(std::errc::is_a_directory);
      return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
      error = plat::not_a_regular_file_error();
      return std::nullopt;
    }
    if (::access(target.c_str(), W_OK) != 0) {
      error = std::error_code(errno, std::generic_category());
      return std::nullopt;
    }
  } else if (errno != ENOENT) {
    error = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  return plat::ReplacementFile::create(target, error);
}

// Identical files: file 1 copied byte for byte, through the same replacement as a merge.
bool copy_file_1(const std::string& target) {
  std::error_code error;
  const plat::UniqueFd source(plat::open_regular_file(left_side.path, O_RDONLY, error));
  if (!source) {
    show_message(file_message("Error opening file", left_side.path, error), message_kind::Error);
    return false;
  }
  auto file = open_target(target, error);
  if (!file) {
    show_message(file_message("Error opening file", target, error), message_kind::Error);
    return false;
  }
  const mode_t mode = plat::target_mode_or(file->target(), 0644);
  const bool ok = file->copy_until_eof(source.get(), error) && file->commit(mode, error);
  if (!ok) {
    show_message(file_message("Error writing output file", target, error), message_kind::Error);
  }
  return ok;
}

// Makes `backup` a second name of `target` without `target` ever losing its own (see
// plat::link_as_backup). Where the file system has no hard links, the backup is a copy
// written through a replacement file.
bool make_backup(const std::filesystem::path& target, const std::filesystem::path& backup,
                 std::error_code& error) {
  if (plat::link_as_backup(target, backup, error)) return true;
  if (error != std::errc::operation_not_permitted && error != std::errc::not_supported &&
      error != std::errc::too_many_links) {
    return false;
  }
  const plat::UniqueFd source(plat::open_regular_file(target, O_RDONLY, error));
  if (!source) return false;
  auto copy = plat::ReplacementFile::create(backup, error);
  return copy && copy->copy_until_eof(source.get(), error) &&
         copy->commit(plat::target_mode_or(target, 0644), error);
}

bool write_merged_file(const std::string& target) {
  std::error_code error;
  auto file = open_target(target, error);
  if (!file) {
    show_message(file_message("Error opening file", target, error), message_kind::Error);
    return false;
  }
  // The real file behind any links, so that its backup stays beside it.
  const std::filesystem::path real_target = file->target();
  const mode_t mode = plat::target_mode_or(real_target, 0644);
  file_output output(*file, target);
  if (!assembler(output).run() || !output.flush()) {
    show_message("Unable to merge files", message_kind::Error);
    return false;
  }
  if (!file->sync(error)) {
    report_write_failure(target, error);
    return false;
  }

  // The target keeps its name throughout: the backup is a second name of it, made before
  // the new file is renamed over the target, so that at every instant the target's name
  // holds the old file or the new one, and the backup ends up holding the replaced file.
  const std::string backup = backup_name(real_target.string());
  bool had_backup = false;
  bool made_backup = false;
  std::error_code status_error;
  if (backup != real_target.string() &&
      std::filesystem::is_regular_file(real_target, status_error) &&
      std::filesystem::file_size(real_target, status_error) > 0 && !status_error) {
    // The rename replaces an older backup in one step: a failure loses neither file. Only
    // an older backup is replaced, never a device or pipe that happens to have its name.
    struct stat old_backup {};
    if (::lstat(backup.c_str(), &old_backup) == 0 && !S_ISREG(old_backup.st_mode) &&
        !S_ISLNK(old_backup.st_mode)) {
      error = S_ISDIR(old_backup.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                          : plat::not_a_regular_file_error();
      show_message(file_message("Unable to create a backup", backup, error), message_kind::Error);
      return false;
    }
    had_backup = ::lstat(backup.c_str(), &old_backup) == 0;
    if (!make_backup(real_target, backup, error)) {
      show_message(file_message("Unable to create a backup", backup, error), message_kind::Error);
      return false;
    }
    made_backup = true;
  }
  if (!file->commit(mode, error)) {
    // The target is as it was; a backup that was not there before goes again.
    if (made_backup && !had_backup) (void)::unlink(backup.c_str());
    report_write_failure(target, error);
    return false;
  }
  return true;
}

}  // namespace

bool is_printer_target(std::string_view target) {
  return target.size() == PRINTER_TARGET.size() &&
         std::equal(target.begin(), target.end(), PRINTER_TARGET.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) ==
                  std::toupper(static_cast<unsigned char>(b));
         });
}

std::string_view merged_line_end() {
  return left_side.crlf_line_ends ? std::string_view("\r\n") : std::string_view("\n");
}

std::string backup_name(const std::string& target) {
  std::filesystem::path name(target);
  name.replace_extension(".bak");
  return name.string();
}

bool assemble_merged(merged_output& output) {
  return assembler(output).run();
}

bool write_merged(const std::string& target, print_sink* printer) {
  if (not_compared == 1) {
    show_message("Files have not been compared yet", message_kind::Info);
    return false;
  }
  if (has_unresolved_block()) {
    show_message("You have unresolved difference(s) !", message_kind::Error);
    return false;
  }
  if (is_printer_target(target)) return print_merged(printer);
  if (!left_side.line_ranges && !right_side.line_ranges) {
    if (target == left_side.path || target == right_side.path) return false;
    return copy_file_1(target);
  }
  return write_merged_file(target);
}

}  // namespace twincal
