#include "newlar/core/program.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "newlar/core/line_end_copy.h"
#include "newlar/core/name_prompt.h"
#include "plat/file_io.h"
#include "plat/open_regular.h"
#include "plat/replacement_file.h"
#include "plat/unique_fd.h"

namespace newlar {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// An output that is the input itself (the same name, a hard link, a symbolic link) is
// refused: written straight it would wipe the user's data before a byte is read. A name
// that does not exist yet cannot be the input.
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
  plat::UniqueFd fd(plat::open_regular_file(name, O_RDONLY, error));
  if (!fd) return nullptr;
  FilePtr input(::fdopen(fd.get(), "rb"));
  if (input) fd.release();  // the stream closes it now
  return input;
}

constexpr int kMaxLinkHops = 40;

bool under_proc(const std::filesystem::path& path) {
  const std::string text = path.string();
  return text == "/proc" || text.starts_with("/proc/");
}

// True when `name` reaches its file through /proc, as /dev/stdout and /dev/fd/N do: the
// name stands for a descriptor the caller opened, which is written where it is.
bool names_a_descriptor(const std::string& name) {
  std::error_code error;
  std::filesystem::path current = std::filesystem::absolute(name, error);
  if (error) return false;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    const std::filesystem::path dir =
        std::filesystem::weakly_canonical(current.parent_path(), error);
    if (error) return false;
    current = dir / current.filename();
    if (under_proc(current)) return true;
    if (!std::filesystem::is_symlink(current, error)) return false;
    const std::filesystem::path link = std::filesystem::read_symlink(current, error);
    if (error) return false;
    current = link.is_absolute() ? link : dir / link;
  }
  return false;
}

enum class OutputKind { Replaced, Straight, Refused };

// A regular file or a name not made yet is replaced whole, so that a kill or a full disk
// leaves it as it was; anything else that exists (a FIFO, a terminal, /dev/null,
// /dev/stdout) is written straight, as Unix tools do; a folder is refused.
OutputKind output_kind(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return OutputKind::Replaced;
  if (S_ISDIR(st.st_mode)) return OutputKind::Refused;
  if (!S_ISREG(st.st_mode) || names_a_descriptor(name)) return OutputKind::Straight;
  return OutputKind::Replaced;
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The copy into an output written straight. Some file systems report a failed write only
// when the file is closed.
std::optional<CopyResult> copy_straight(std::FILE* input, const char* output_name) {
  plat::UniqueFd out(::open(output_name, O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
  if (!out) return std::nullopt;
  std::error_code error;
  CopyResult result = copy_with_crlf(input, [&out, &error](const char* data, std::size_t size) {
    return plat::write_all(out.get(), data, size, error);
  });
  if (!out.close(error) && result == CopyResult::Done) result = CopyResult::WriteFailed;
  return result;
}

// The copy into a new file that replaces the output only once it is complete. After a
// read error the copy written so far replaces it, as a straight write would have left it.
std::optional<CopyResult> copy_replacing(std::FILE* input, const char* output_name) {
  std::error_code error;
  std::optional<plat::ReplacementFile> out = plat::ReplacementFile::create(output_name, error);
  if (!out) return std::nullopt;
  const CopyResult result = copy_with_crlf(
      input,
      [&out, &error](const char* data, std::size_t size) { return out->write(data, size, error); });
  if (result == CopyResult::WriteFailed) return result;  // the output stays as it was
  if (!out->commit(plat::target_mode_or(out->target(), new_file_mode()), error)) {
    return CopyResult::WriteFailed;
  }
  return result;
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
  const OutputKind kind = output_kind(names->output);
  std::optional<CopyResult> copied;
  if (kind == OutputKind::Straight) copied = copy_straight(input.get(), output_name);
  if (kind == OutputKind::Replaced) copied = copy_replacing(input.get(), output_name);
  if (!copied) {
    std::fprintf(console_out, "Unable to open output file %s\n", output_name);
    return 1;
  }
  const CopyResult result = *copied;
  input.reset();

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
