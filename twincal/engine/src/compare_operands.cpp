// The two operands at the top: status, the directory cases, opening and closing the files
// of a pair, and the identical line.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine_state.h"
#include "plat/open_regular.h"
#include "plat/unique_fd.h"

namespace engine {
namespace {

constexpr const char* kStandardInput = "Standard Input";

struct Operand {
  std::string path;     // as opened ("-" for standard input)
  std::string display;  // as shown in messages
  bool standard_input = false;
  struct stat status {};
  bool ok = false;
};

bool is_directory(const Operand& operand) {
  return operand.ok && S_ISDIR(operand.status.st_mode);
}

Operand describe(const std::string& path) {
  Operand operand;
  operand.path = path;
  operand.standard_input = path == "-";
  operand.display = operand.standard_input ? kStandardInput : path;
  const int rc =
      operand.standard_input ? fstat(0, &operand.status) : stat(path.c_str(), &operand.status);
  if (rc != 0) {
    report_file_error(operand.display, errno);
  } else {
    operand.ok = true;
  }
  return operand;
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

int compare_pair(const Operand& old_file, const Operand& new_file, int depth);

// The lines of a directory comparison go to the output file like hunks do.
void directory_message(const char* format, const std::string& first, const std::string& second) {
  open_output();
  write_message(format, first.c_str(), second.c_str());
  close_output();
}

bool list_directory(const std::string& path, std::vector<std::string>& names) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) {
    report_file_error(path, errno);
    return false;
  }
  errno = 0;
  try {
    while (const dirent* entry = readdir(dir)) {
      poll_cancel();
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.emplace_back(entry->d_name);
      }
      errno = 0;
    }
  } catch (...) {
    closedir(dir);
    throw;
  }
  const int read_error = errno;
  closedir(dir);
  if (read_error != 0) {
    report_file_error(path, read_error);
    return false;
  }
  std::sort(names.begin(), names.end());  // plain byte order
  return true;
}

// Entry by entry, one level deep (recursion cannot be requested).
int compare_directories(const Operand& old_dir, const Operand& new_dir, int depth) {
  std::vector<std::string> old_names, new_names;
  if (!list_directory(old_dir.path, old_names) || !list_directory(new_dir.path, new_names)) {
    return 2;
  }
  int result = 0;
  std::size_t i = 0, j = 0;
  while (i < old_names.size() || j < new_names.size()) {
    const int order = i == old_names.size()   ? 1
                      : j == new_names.size() ? -1
                                              : old_names[i].compare(new_names[j]);
    if (order != 0) {
      const Operand& dir = order < 0 ? old_dir : new_dir;
      const std::string& name = order < 0 ? old_names[i++] : new_names[j++];
      directory_message("Only in %s: %s\n", dir.display, name);
      result = std::max(result, 1);
      continue;
    }
    const Operand old_entry = describe(join(old_dir.path, old_names[i++]));
    const Operand new_entry = describe(join(new_dir.path, new_names[j++]));
    if (!old_entry.ok || !new_entry.ok) {
      result = 2;
    } else if (is_directory(old_entry) && is_directory(new_entry)) {
      directory_message("Common subdirectories: %s and %s\n", old_entry.display, new_entry.display);
    } else if (is_directory(old_entry) != is_directory(new_entry)) {
      const Operand& dir = is_directory(old_entry) ? old_entry : new_entry;
      const Operand& file = is_directory(old_entry) ? new_entry : old_entry;
      directory_message("%s is a directory but %s is not\n", dir.display, file.display);
      result = std::max(result, 1);
    } else {
      result = std::max(result, compare_pair(old_entry, new_entry, depth + 1));
    }
  }
  return result;
}

// A named input must be a regular file: it is opened without blocking, so a FIFO or a
// device put in its place is refused instead of hanging the call. Its status is taken
// again from the open file, which may not be the one described before. Standard input
// belongs to the host: it is read, never closed, so its owner here holds nothing.
std::optional<plat::UniqueFd> open_input(Operand& operand) {
  if (operand.standard_input) return plat::UniqueFd();
  std::error_code error;
  plat::UniqueFd fd(plat::open_regular_file(operand.path, O_RDONLY, error));
  if (!fd) {
    report_file_error(operand.display, error.message());
    return std::nullopt;
  }
  if (fstat(fd.get(), &operand.status) != 0) {
    report_file_error(operand.display, errno);
    return std::nullopt;
  }
  return fd;
}

// Two plain files: open, compare, close, and the identical line.
int compare_files(Operand old_file, Operand new_file, int depth) {
  std::optional<plat::UniqueFd> old_input = open_input(old_file);
  if (!old_input) return 2;
  std::optional<plat::UniqueFd> new_input = open_input(new_file);
  if (!new_input) return 2;

  const Operand* operands[2] = {&old_file, &new_file};
  plat::UniqueFd* inputs[2] = {&*old_input, &*new_input};
  for (int side = 0; side < 2; ++side) {
    files[side] = FileText{};
    files[side].handle = operands[side]->standard_input ? 0 : inputs[side]->get();
    files[side].name = operands[side]->display;
    files[side].status = operands[side]->status;
  }
  files[1].shares_buffer = old_file.standard_input && new_file.standard_input;

  // A failed close is a late read error of that file, so it is reported.
  auto close_inputs = [&] {
    bool ok = true;
    for (int side = 0; side < 2; ++side) {
      std::error_code error;
      if (!inputs[side]->close(error)) {
        report_file_error(operands[side]->display, error.value());
        ok = false;
      }
    }
    for (FileText& file : files) file.handle = -1;
    return ok;
  };
  int result;
  try {
    result = compare_texts(depth);
  } catch (...) {
    close_inputs();
    throw;
  }
  if (!close_inputs()) result = 2;

  if (result == 0) {
    poll_cancel();
    open_output();
    if (options.report_identical) {
      write_message("Files %s and %s are identical\n", old_file.display.c_str(),
                    new_file.display.c_str());
    }
    close_output();
  }
  return result;
}

// Writing the output over an input (the same name, a link to it, or the same file by
// device and inode) would destroy the text before it is read: such an output file counts
// as one that cannot be created.
bool output_is_an_input(const Operand& old_file, const Operand& new_file) {
  if (!options.output_named) return false;
  struct stat status {};
  if (stat(options.output_name.c_str(), &status) != 0) return false;
  for (const Operand* input : {&old_file, &new_file}) {
    if (!S_ISDIR(input->status.st_mode) && input->status.st_dev == status.st_dev &&
        input->status.st_ino == status.st_ino) {
      show_error("Can't open output file");
      output.trouble = true;
      return true;
    }
  }
  return false;
}

int compare_pair(const Operand& old_file, const Operand& new_file, int depth) {
  if (is_directory(old_file) && is_directory(new_file)) {
    return compare_directories(old_file, new_file, depth);
  }
  return compare_files(old_file, new_file, depth);
}

}  // namespace

int compare_operands(const char* old_name, const char* new_name) {
  Operand old_file = describe(old_name);
  Operand new_file = describe(new_name);
  if (!old_file.ok || !new_file.ok) return 2;

  // A file against a directory: compare with the directory's entry of the same base name.
  if (is_directory(old_file) != is_directory(new_file)) {
    Operand& dir = is_directory(old_file) ? old_file : new_file;
    const Operand& file = is_directory(old_file) ? new_file : old_file;
    if (file.standard_input) {
      show_error("Can not compare to a directory");
      return 2;
    }
    dir = describe(join(dir.path, base_name(file.path)));
    if (!dir.ok) return 2;
    if (is_directory(dir)) {
      directory_message("%s is a directory but %s is not\n", dir.display, file.display);
      return 1;
    }
  }
  if (output_is_an_input(old_file, new_file)) return 2;
  return compare_pair(old_file, new_file, 0);
}

}  // namespace engine
