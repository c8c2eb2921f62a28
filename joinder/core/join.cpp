#include "joinder/core/join.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/open_regular.h"

namespace joinder {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool is_regular(const std::filesystem::path& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool append_file(plat::ReplacementFile& output, const std::filesystem::path& name,
                 std::error_code& error) {
  const Descriptor source(plat::open_regular_file(name, O_RDONLY, error));
  if (source.get() < 0) return false;
  // A program holding the file exclusively is writing it: its bytes are not settled.
  if (flock(source.get(), LOCK_SH | LOCK_NB) != 0) {
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
    return false;
  }
  return output.copy_until_eof(source.get(), error);
}

JoinOutcome join_into(const std::filesystem::path& target,
                      const std::vector<std::filesystem::path>& sources) {
  JoinOutcome outcome;
  // A folder or FIFO among the selection is refused before anything is created.
  for (const auto& source : sources) {
    if (!is_regular(source)) {
      outcome.kind = JoinOutcome::Kind::SourceRefused;
      outcome.path = source;
      outcome.error = std::make_error_code(std::errc::invalid_argument);
      return outcome;
    }
  }

  const std::filesystem::path whole = std::filesystem::absolute(target, outcome.error);
  auto output = plat::ReplacementFile::create_named(outcome.error ? target : whole, temp_prefix,
                                                    outcome.error);
  if (!output) {
    outcome.kind = JoinOutcome::Kind::TempNotCreated;
    return outcome;
  }
  for (const auto& source : sources) {
    if (!append_file(*output, source, outcome.error)) {
      outcome.kind = JoinOutcome::Kind::AppendFailed;
      outcome.path = source;
      return outcome;  // the partial temporary file goes with `output`
    }
  }
  if (!output->sync(outcome.error)) {
    outcome.kind = JoinOutcome::Kind::SyncFailed;
    outcome.path = output->target();
    return outcome;
  }
  // From here the temporary file is complete: if the rename fails, it stays for the user.
  output->keep();
  if (!output->commit(plat::target_mode_or(output->target(), new_file_mode()), outcome.error)) {
    outcome.kind = JoinOutcome::Kind::RenameFailed;
    outcome.path = output->temp_path();
    return outcome;
  }
  outcome.error.clear();
  return outcome;
}

}  // namespace joinder
