#include "joinder/core/join.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "plat/file_io.h"
#include "plat/open_regular.h"
#include "plat/unique_fd.h"

namespace joinder {

namespace {

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The size of a regular file; nullopt with `error` set for anything else.
std::optional<std::uint64_t> regular_size(const std::filesystem::path& name,
                                          std::error_code& error) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) {
    error = plat::last_error();
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = plat::not_a_regular_file_error();
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.st_size);
}

// Large enough for the kernel to copy at full speed, small enough for steady progress.
constexpr off_t piece_size = off_t{64} * 1024 * 1024;

}  // namespace

bool append_file(plat::ReplacementFile& output, const std::filesystem::path& name,
                 std::error_code& error, const JoinProgress& progress, std::uint64_t* done,
                 std::uint64_t total, bool* cancelled) {
  const plat::UniqueFd source(plat::open_regular_file(name, O_RDONLY, error));
  if (!source) return false;
  // A program holding the file exclusively is writing it: its bytes are not settled.
  if (flock(source.get(), LOCK_SH | LOCK_NB) != 0) {
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
    return false;
  }
  struct stat info {};
  if (fstat(source.get(), &info) != 0) {
    error = plat::last_error();
    return false;
  }
  // Pieces until a read comes up short: a file shortened meanwhile ends sooner, and one
  // another program keeps lengthening still reports each piece, so the user can stop it.
  off_t offset = 0;
  for (;;) {
    const off_t piece =
        offset < info.st_size ? std::min(piece_size, info.st_size - offset) : piece_size;
    const off_t before = output.size();
    const bool whole_piece = output.copy_from(source.get(), offset, piece, error);
    if (!whole_piece && error != plat::end_of_file_error()) return false;
    const off_t copied = output.size() - before;
    offset += copied;
    if (done != nullptr) *done += static_cast<std::uint64_t>(copied);
    if (!whole_piece) {
      error.clear();
      return true;  // the read that came up short was the end
    }
    if (progress && !progress(done != nullptr ? *done : 0, total)) {
      if (cancelled != nullptr) *cancelled = true;
      return false;
    }
  }
}

JoinOutcome join_into(const std::filesystem::path& target,
                      const std::vector<std::filesystem::path>& sources,
                      const JoinProgress& progress) {
  JoinOutcome outcome;
  // A folder or FIFO among the selection is refused before anything is created.
  std::uint64_t total = 0;
  for (const auto& source : sources) {
    const auto size = regular_size(source, outcome.error);
    if (!size) {
      outcome.kind = JoinOutcome::Kind::SourceRefused;
      outcome.path = source;
      return outcome;
    }
    total += *size;
  }

  const std::filesystem::path whole = std::filesystem::absolute(target, outcome.error);
  auto output = plat::ReplacementFile::create(outcome.error ? target : whole, outcome.error);
  if (!output) {
    outcome.kind = JoinOutcome::Kind::TempNotCreated;
    return outcome;
  }
  std::uint64_t done = 0;
  for (const auto& source : sources) {
    bool cancelled = false;
    if (!append_file(*output, source, outcome.error, progress, &done, total, &cancelled)) {
      outcome.kind = cancelled ? JoinOutcome::Kind::Cancelled : JoinOutcome::Kind::AppendFailed;
      outcome.path = source;
      return outcome;  // the unnamed partial data goes with `output`
    }
  }
  if (!output->sync(outcome.error)) {
    outcome.kind = JoinOutcome::Kind::SyncFailed;
    outcome.path = output->target();
    return outcome;
  }
  if (!output->commit(plat::target_mode_or(output->target(), new_file_mode()), outcome.error)) {
    // The joined data is complete: it stays for the user under a name of its own.
    std::error_code not_kept;
    if (!output->keep_as(temp_prefix, not_kept)) {
      outcome.kind = JoinOutcome::Kind::CommitFailed;
      outcome.path = output->target();
      return outcome;
    }
    outcome.kind = JoinOutcome::Kind::RenameFailed;
    outcome.path = output->temp_path();
    return outcome;
  }
  outcome.error.clear();
  return outcome;
}

}  // namespace joinder
