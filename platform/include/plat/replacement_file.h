#pragma once
// Replacing a user's file so that a crash at any moment leaves either the old file or the
// new one, and nothing else.
//
// The data is written into an unnamed file (O_TMPFILE) in the target's real folder, so a
// killed writer leaves nothing behind; commit() syncs it, gives it its permission bits,
// links it under a unique hidden name ".<target name>.<6 hex digits>.tmp" and renames that
// over the target, then syncs the folder. Only where the file system refuses O_TMPFILE is
// the data given its hidden name from the start. Symbolic links are resolved first: the
// link survives and its target is replaced.
//
// The data's descriptor holds a shared flock from creation to the end of commit(). A
// writer killed between naming and renaming leaves its hidden name behind with nobody
// holding that lock; the next commit into the same folder removes every hidden name of
// that form whose lock it can take exclusively without waiting, and no other.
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

#include "plat/unique_fd.h"

namespace plat {

class ReplacementFile {
 public:
  static std::optional<ReplacementFile> create(const std::filesystem::path& target,
                                               std::error_code& error);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // Without a commit the data goes: the unnamed file vanishes with its descriptor, a hidden
  // name is removed. Data given a name of its own by keep_as() stays.
  ~ReplacementFile();

  // Open for reading and writing; still open (on the new file) after commit().
  int fd() const { return fd_.get(); }
  // The file that will be replaced, links resolved.
  const std::filesystem::path& target() const { return target_; }
  // The data's own name: empty while it is unnamed, its hidden name where the file system
  // cannot hold unnamed files, the name keep_as() gave it.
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
  // Sets `mode`, syncs, names the data and renames it over the target, then syncs the
  // folder and removes the hidden names that killed writers left in it. On failure the
  // target is untouched and the data is still held here, under its hidden name once it
  // had one (which goes with this object).
  bool commit(mode_t mode, std::error_code& error);
  // The same for a file that must not exist yet: the data is linked straight under the
  // target's name, which fails (file_exists) when something has that name by then.
  bool commit_new(mode_t mode, std::error_code& error);
  // After a failed commit, for a writer that leaves its complete data to the user: gives it
  // the name "<prefix><4 hex digits>.tmp" of its own in the target's folder, made
  // exclusively, which stays when this object goes (temp_path() tells it).
  bool keep_as(std::string_view prefix, std::error_code& error);

  // Hands the descriptor to the caller, who closes it; the object keeps no descriptor.
  int release_fd();

 private:
  ReplacementFile() = default;
  // The object for `target` (links resolved, only a regular file or none), with no data yet.
  static std::optional<ReplacementFile> beside(const std::filesystem::path& target,
                                               std::error_code& error);
  bool open_hidden(std::error_code& error);
  void note_written(off_t bytes);
  void start_write_back();
  bool link_data(std::filesystem::path& linked, std::error_code& error);
  bool make_durable(mode_t mode, std::error_code& error);
  void finish_commit();
  void discard();

  UniqueFd fd_;
  std::filesystem::path target_;
  std::filesystem::path dir_;
  std::filesystem::path temp_path_;
  bool named_ = false;  // the data has its hidden name from the start
  bool kept_ = false;   // keep_as() named it for the user
  bool committed_ = false;
  off_t written_ = 0;
  off_t write_back_from_ = 0;
};

// Removes the hidden names ".<target name>.<hex>.tmp" beside `target` that killed writers
// left, the same way commit() does for its whole folder: only a name whose file nobody
// holds a lock on. A live writer's data stays.
void remove_replacement_leftovers(const std::filesystem::path& target);

// Makes `backup` a second name of the file that is now `target`, replacing an older
// `backup` in one rename: `target` keeps its name at every instant. The link is made under
// a hidden name beside `backup` first, under a shared lock on the file, so a kill in
// between leaves only a name that the next commit in the folder removes. Both names must
// be in one file system. A missing or non-regular `target` is an error.
bool link_as_backup(const std::filesystem::path& target, const std::filesystem::path& backup,
                    std::error_code& error);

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

// Crash points, for tests that end a writer between two of its steps. A step is each data
// call (write, copy_from, copy_until_eof), sync(), and in commit() the mode, the sync, the
// link to the hidden name, the rename and the folder sync; in link_as_backup() the link,
// the rename and the folder sync. With ScopedCrashAfterStep(n) installed, the process
// ends with _exit(kCrashExitStatus) right after its n-th step (counted over every writer
// of the process from the scope's start). Run the write in a child process.
inline constexpr int kCrashExitStatus = 86;
class ScopedCrashAfterStep {
 public:
  explicit ScopedCrashAfterStep(int step);
  ~ScopedCrashAfterStep();
  ScopedCrashAfterStep(const ScopedCrashAfterStep&) = delete;
  ScopedCrashAfterStep& operator=(const ScopedCrashAfterStep&) = delete;

 private:
  int previous_step_ = 0;
  int previous_count_ = 0;
};
// Marks the end of one step of a writer of its own (one that changes a file outside
// ReplacementFile), so that its tests can end it there too.
void crash_point();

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
