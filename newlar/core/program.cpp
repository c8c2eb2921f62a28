#include "newlar/core/program.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "newlar/core/line_end_copy.h"
#include "newlar/core/name_prompt.h"
#include "plat/open_regular.h"

namespace newlar {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opening the output "wb" truncates it, so an output that is the input itself (the same
// name, a hard link, a symbolic link) would wipe the user's data before a byte is read.
// A name that does not exist yet cannot be the input.
bool is_same_file(const std::string& input_name, const std::string& output_name) {
  std::error_code error;
  return std::filesystem::equivalent(input_name, output_name, error);
}

struct Names {
  std::string input;
  std::string output;
};

// Both names are settled before any file is touched, so a dialogue that ends early
// creates nothing.
std::optional<Names> get_names(int argc, const char* const argv[], std::FILE* console_in,
                               std::FILE* console_out) {
  if (argc >= 3) return Names{argv[1], argv[2]};

  Names names;
  if (argc == 2) {
    names.input = argv[1];
  } else {
    auto typed = prompt_for_name(console_in, console_out, "Enter input filename:\n");
    if (!typed) {
      std::fputs("No input filename was entered\n", console_out);
      return std::nullopt;
    }
    names.input = std::move(*typed);
  }
  auto typed = prompt_for_name(console_in, console_out, "Enter output filename:\n");
  if (!typed) {
    std::fputs("No output filename was entered\n", console_out);
    return std::nullopt;
  }
  names.output = std::move(*typed);
  return names;
}

// The input as a stream, or null when it is not a regular file that can be read: a folder,
// a FIFO or a device is refused here, before the output is created or emptied, and a FIFO
// without a writer cannot hang the program.
FilePtr open_input(const char* name) {
  std::error_code error;
  const int fd = plat::open_regular_file(name, O_RDONLY, error);
  if (fd < 0) return nullptr;
  FilePtr input(::fdopen(fd, "rb"));
  if (!input) ::close(fd);
  return input;
}

constexpr const char* kUsage =
    "Usage: newlar [INPUT [OUTPUT]]\n"
    "Copies INPUT to OUTPUT with every LF turned into CR LF.\n"
    "A name that is not given is asked for on the console.\n";

}  // namespace

int run_newlar(int argc, const char* const argv[], std::FILE* console_in, std::FILE* console_out) {
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, console_out);
    return 0;
  }
  std::optional<Names> names = get_names(argc, argv, console_in, console_out);
  if (!names) return 1;
  const char* input_name = names->input.c_str();
  const char* output_name = names->output.c_str();

  FilePtr input = open_input(input_name);
  if (!input) {
    std::fprintf(console_out, "Unable to open input file %s\n", input_name);
    return 1;
  }
  if (is_same_file(names->input, names->output)) {
    std::fprintf(console_out, "Unable to open output file %s\n", output_name);
    std::fputs("It is the same file as the input file\n", console_out);
    return 1;
  }
  FilePtr output(std::fopen(output_name, "wb"));
  if (!output) {
    std::fprintf(console_out, "Unable to open output file %s\n", output_name);
    return 1;
  }

  CopyResult result = copy_with_crlf(input.get(), output.get());
  input.reset();
  // Some file systems report a failed write only when the file is closed.
  if (std::fclose(output.release()) != 0 && result == CopyResult::Done) {
    result = CopyResult::WriteFailed;
  }

  switch (result) {
    case CopyResult::Done:
      return 0;
    case CopyResult::ReadFailed:
      std::fprintf(console_out, "Unable to read input file %s\n", input_name);
      return 1;
    case CopyResult::WriteFailed:
      std::fprintf(console_out, "Unable to write output file %s\n", output_name);
      return 1;
  }
  return 1;
}

}  // namespace newlar
