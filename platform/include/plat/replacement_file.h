#pragma once
// Replacing a user's file so that a crash at any moment leaves either the old file or the
// new one, and nothing else.
//
// The data is written into an unnamed file (O_TMPFILE) in the target's real folder, so a
// killed writer leaves nothing behind; commit() syncs it, gives it its permission bits,
// links it under a unique hidden name and renames that over the target, then syncs the
// folder. Only where the file system refuses O_TMPFILE is the temporary file named from
// the start. Symbolic links are resolved first: the link survives and its target is
// replaced.
//
//   std::error_code error;
//   auto out = plat::ReplacementFile::create(path, error);
//   if (!out || !out->write(text, error) ||
//       !out->commit(plat::target_mode_or(out->target(), 0644), error)) report(error);
//
// When commit() returns true the new contents are on disk under the target's name.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include <cerrno>
#include <cstddef>

#include <sys/types.h>

namespace plat {

class ReplacementFile {
 public:
  static std::optional<ReplacementFile> create(const std::filesystem::path& target,
                                               std::error_code& error);
  // A named temporary file "<prefix><hex>.tmp" created exclusively (mode 0600) beside the
  // target, for a writer whose messages name it; temp_path() is its name.
  static std::optional<ReplacementFile> create_named(const std::filesystem::path& target,
                                                     std::string_view prefix,
                                                     std::error_code& error);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // Without a commit the data goes: the unnamed file vanishes with its descriptor, the
  // named one is removed (unless keep() was called).
  ~ReplacementFile();

  // Open for reading and writing; still open (on the new file) after commit().
  int fd() const { return fd_; }
  // The file that will be replaced, links resolved.
  const std::filesystem::path& target() const { return target_; }
  // The temporary file's name; empty while the data is unnamed.
  const std::filesystem::path& temp_path() const { return temp_path_; }
  // Bytes written so far.
  off_t size() const { return written_; }
  bool committed() const { return committed_; }

  bool write(const void* data, std::size_t size, std::error_code& error);
  bool write(std::string_view data, std::error_code& error) {
    return write(data.data(), data.size(), error);
  }
  // Appends `length` bytes of `source_fd` from `offset` (its file position is not used or
  // moved), by the kernel's copy where it can, through a bounded buffer where it cannot.
  // A source that ends early is an end_of_file_error(), with the bytes read so far written.
  bool copy_from(int source_fd, off_t offset, off_t length, std::error_code& error);
  // Appends everything from the source's current position until a read returns 0.
  bool copy_until_eof(int source_fd, std::error_code& error);

  bool sync(std::error_code& error);
  // Syncs (unless done), sets `mode`, names the data and renames it over the target, then
  // syncs the folder. On failure the target is untouched and the data is dropped (the
  // named form's temporary file stays when keep() was called).
  bool commit(mode_t mode, std::error_code& error);
  // Named form: leave the temporary file where it is if no commit happens.
  void keep() { keep_ = true; }

  // Hands the descriptor to the caller, who closes it; the object keeps no descriptor.
  int release_fd();

 private:
  ReplacementFile() = default;
  // The object for `target` (links resolved, only a regular file or none), with no data yet.
  static std::optional<ReplacementFile> beside(const std::filesystem::path& target,
                                               std::error_code& error);
  bool open_named(std::string_view prefix, std::error_code& error);
  bool note_written(off_t bytes, std::error_code& error);
  void start_write_back();
  bool name_unnamed(std::filesystem::path& linked, std::error_code& error);
  void discard();

  int fd_ = -1;
  std::filesystem::path target_;
  std::filesystem::path dir_;
  std::filesystem::path temp_path_;
  bool named_ = false;
  bool synced_ = false;
  bool committed_ = false;
  bool keep_ = false;
  off_t written_ = 0;
  off_t write_back_from_ = 0;
};

// A writer killed in the instant between naming the data and renaming it over the target
// (the rename can take a millisecond or two on a busy journal) leaves the data under its
// hidden name ".<target name>.<hex>.tmp" beside the target. A writer that holds an
// exclusive lock on the target, so that no other writer can be in that instant, removes
// such names with this before it writes.
void remove_replacement_leftovers(const std::filesystem::path& target);

// The permission bits of the target (links followed), or `mode_if_new` when it does not
// exist yet.
mode_t target_mode_or(const std::filesystem::path& target, mode_t mode_if_new);

// The file a write to `path` really replaces: every symbolic link on the way resolved,
// including a last one that points at a file not made yet. Relative results are made
// absolute.
std::filesystem::path resolve_replacement_target(const std::filesystem::path& path);

// Closes a descriptor on a worker thread of its own. Closing the last descriptor of a
// large replaced file makes the kernel free its blocks, which can take a good part of a
// second. Only the old file's descriptor goes this way: when commit() has returned, the
// new file is already on disk under the target's name, whatever the close still does.
void close_in_background(int fd);

// The error for a source that ended before the bytes asked for.
std::error_code end_of_file_error();

// Failures injected into every ReplacementFile of the process, for tests.
struct ReplacementFaults {
  int fail_write_at = 0;  // 1-based data call (write, copy_from, copy_until_eof) that fails; 0 none
  bool fail_sync = false;
  bool fail_rename = false;
  int error = ENOSPC;
};

// Installs faults for its lifetime (the data calls are counted from its start) and
// restores the previous ones afterwards.
class ScopedReplacementFaults {
 public:
  explicit ScopedReplacementFaults(const ReplacementFaults& faults);
  ~ScopedReplacementFaults();
  ScopedReplacementFaults(const ScopedReplacementFaults&) = delete;
  ScopedReplacementFaults& operator=(const ScopedReplacementFaults&) = delete;

 private:
  ReplacementFaults previous_;
  int previous_count_ = 0;
};

}  // namespace plat
