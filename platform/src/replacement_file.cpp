#include "plat/replacement_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/atomic_file.h"
#include "plat/file_io.h"
#include "plat/open_regular.h"
#include "plat/unique_fd.h"

namespace plat {
namespace {

// Write-back is started over every stretch this long, so the final sync finds little
// left to do and a big save does not fill the page cache with dirty pages first.
constexpr off_t kWriteBackStretch = off_t{8} << 20;
constexpr std::size_t kCopyBuffer = std::size_t{1} << 20;
constexpr int kMaxLinkHops = 40;

// ---- fault seam -----------------------------------------------------------------------

std::mutex& fault_mutex() {
  static std::mutex mutex;
  return mutex;
}

ReplacementFaults& active_faults() {
  static ReplacementFaults faults;
  return faults;
}

int& data_calls() {
  static int calls = 0;
  return calls;
}

// Counts one data call; true when it is the one to fail.
bool injected_write_failure(std::error_code& error) {
  std::lock_guard<std::mutex> guard(fault_mutex());
  const ReplacementFaults& faults = active_faults();
  if (faults.fail_write_at <= 0) return false;
  if (++data_calls() != faults.fail_write_at) return false;
  error = {faults.error, std::generic_category()};
  return true;
}

bool injected(bool ReplacementFaults::*which, std::error_code& error) {
  std::lock_guard<std::mutex> guard(fault_mutex());
  const ReplacementFaults& faults = active_faults();
  if (!(faults.*which)) return false;
  error = {faults.error, std::generic_category()};
  return true;
}

// ---- crash points --------------------------------------------------------------------

int& crash_after_step() {
  static int step = 0;
  return step;
}

int& steps_done() {
  static int steps = 0;
  return steps;
}

// ---- copying ------------------------------------------------------------------------

constexpr off_t kCopyStep = off_t{1} << 30;

struct CopyState {
  bool kernel = true;  // until the kernel says it cannot copy between these two files
  std::unique_ptr<char[]> buffer;
};

// Copies up to `most` bytes from `source` (at *offset, which moves on, or at its own
// position when offset is null) to the end of `target`. Returns the bytes copied, 0 at
// the source's end, -1 with `error` set.
ssize_t copy_some(int source, off_t* offset, int target, std::size_t most, CopyState& state,
                  std::error_code& error) {
  for (;;) {
    if (state.kernel) {
      const ssize_t n = ::copy_file_range(source, offset, target, nullptr, most, 0);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
          errno != EBADF) {
        error = last_error();
        return -1;
      }
      state.kernel = false;  // a pipe, another file system, an old kernel: use the buffer
      continue;
    }
    if (!state.buffer) state.buffer = std::make_unique<char[]>(kCopyBuffer);
    const std::size_t want = std::min(most, kCopyBuffer);
    const ssize_t n = offset != nullptr ? ::pread(source, state.buffer.get(), want, *offset)
                                        : ::read(source, state.buffer.get(), want);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      return -1;
    }
    if (n > 0 && !write_all(target, state.buffer.get(), static_cast<std::size_t>(n), error)) {
      return -1;
    }
    if (offset != nullptr) *offset += n;
    return n;
  }
}

// ---- end of file ----------------------------------------------------------------------

class EndOfFileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "plat.end_of_file"; }
  std::string message(int /*value*/) const override { return "the file ended unexpectedly"; }
};

// ---- names ----------------------------------------------------------------------------

// Digits of `number`, upper case, at least `width` of them.
std::string hex_number(std::uint32_t number, int width) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*X", width, static_cast<unsigned>(number));
  return digits;
}

constexpr int kHiddenDigits = 6;
constexpr std::string_view kTmpSuffix = ".tmp";

std::string hidden_name(const std::filesystem::path& of, std::uint32_t number) {
  return "." + of.filename().string() + "." + hex_number(number & 0xFFFFFFu, kHiddenDigits) +
         std::string(kTmpSuffix);
}

// True for ".<name>.<hex>.tmp", the hidden names this file gives data before its rename:
// exactly six upper-case digits, or with `any_length` one to eight (the names earlier
// versions gave, looked for only beside their own target).
bool is_hidden_name(std::string_view name, bool any_length) {
  if (name.size() < 2 + 2 + kTmpSuffix.size() || name.front() != '.' ||
      !name.ends_with(kTmpSuffix)) {
    return false;
  }
  const std::string_view stem = name.substr(0, name.size() - kTmpSuffix.size());
  const std::size_t dot = stem.rfind('.');
  if (dot == std::string_view::npos || dot < 2) return false;
  const std::string_view number = stem.substr(dot + 1);
  const bool length_fits = any_length ? !number.empty() && number.size() <= 8
                                      : number.size() == static_cast<std::size_t>(kHiddenDigits);
  return length_fits && number.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// Removes `path` only when nobody holds a lock on its file: a live writer holds a shared
// flock on its data from creation to the end of its commit, so taking an exclusive one
// without waiting proves that writer gone. The name is unlinked while that exclusive lock
// is held, and only if it still names the file that was locked; no other remover can
// unlink it meanwhile, as every one of them needs the same lock first.
void remove_if_abandoned(const std::filesystem::path& path) {
  const UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return;
  struct stat held {};
  if (::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;  // alive, or locks unsupported
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev ||
      named.st_ino != held.st_ino) {
    return;
  }
  ::unlink(path.c_str());
}

// Every abandoned hidden name in `dir`; with `only_for`, only those of that target name
// (of any number's length). A whole folder is searched for our own names' exact form only,
// so a user's ".notes.1.tmp" is never taken for one.
void remove_abandoned_names(const std::filesystem::path& dir, const std::string& only_for) {
  const std::string prefix = only_for.empty() ? std::string() : "." + only_for + ".";
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!is_hidden_name(name, !only_for.empty()) || !name.starts_with(prefix)) continue;
    // The name's own number part must follow the target name directly.
    if (!prefix.empty() && name.find('.', prefix.size()) != name.size() - kTmpSuffix.size()) {
      continue;
    }
    remove_if_abandoned(it->path());
  }
}

// Links the file open as `fd` under dir/<name from number>, trying numbers from a random
// start until one is free.
template <typename NameOf>
bool link_unique(int fd, const std::filesystem::path& dir, std::uint32_t numbers,
                 const NameOf& name_of, std::filesystem::path& linked, std::error_code& error) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  std::random_device seed;
  std::uint32_t number = seed() % numbers;
  for (std::uint32_t attempt = 0; attempt < std::min<std::uint32_t>(numbers, 4096);
       ++attempt, number = (number + 1) % numbers) {
    linked = dir / name_of(number);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, linked.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno == EEXIST) continue;
    // Without /proc, the descriptor itself names the file (this needs more privilege).
    if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, linked.c_str(), AT_EMPTY_PATH) == 0) {
      return true;
    }
    if (errno == EEXIST) continue;
    error = last_error();
    return false;
  }
  error = std::make_error_code(std::errc::file_exists);
  return false;
}

std::filesystem::path folder_of(const std::filesystem::path& target) {
  std::filesystem::path dir = target.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

// Only a regular file is ever replaced: renaming over a device, a pipe or a folder's
// name would turn, say, /dev/null into a plain file.
bool target_can_be_replaced(const std::filesystem::path& target, std::error_code& error) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = not_a_regular_file_error();
    return false;
  }
  return true;
}

}  // namespace

std::error_code end_of_file_error() {
  static const EndOfFileCategory category;
  return {1, category};
}

std::filesystem::path resolve_replacement_target(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path current = std::filesystem::absolute(path, ignored);
  if (ignored) current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::filesystem::path link = std::filesystem::read_symlink(current, ignored);
    if (ignored) break;
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  // The folder's own links and "..": the data must be written where the name will live.
  std::filesystem::path dir = std::filesystem::weakly_canonical(folder_of(current), ignored);
  if (ignored || dir.empty()) return current.lexically_normal();
  return dir / current.filename();
}

void remove_replacement_leftovers(const std::filesystem::path& target) {
  const std::filesystem::path real = resolve_replacement_target(target);
  remove_abandoned_names(folder_of(real), real.filename().string());
}

bool link_as_backup(const std::filesystem::path& target, const std::filesystem::path& backup,
                    std::error_code& error) {
  error.clear();
  const UniqueFd fd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    error = last_error();
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = last_error();
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = not_a_regular_file_error();
    return false;
  }
  // Held until the hidden name is gone. When another program holds the file exclusively,
  // this fails, and a remover cannot take its lock either.
  (void)::flock(fd.get(), LOCK_SH | LOCK_NB);
  const std::filesystem::path dir = folder_of(backup);
  std::filesystem::path hidden;
  if (!link_unique(
          fd.get(), dir, 0x1000000u,
          [&backup](std::uint32_t number) { return hidden_name(backup, number); }, hidden, error)) {
    return false;
  }
  crash_point();
  if (::rename(hidden.c_str(), backup.c_str()) != 0) {
    error = last_error();
    ::unlink(hidden.c_str());
    return false;
  }
  // When `backup` already was a name of this same file, rename() changes nothing and the
  // hidden name is still there.
  ::unlink(hidden.c_str());
  crash_point();
  sync_directory(dir);
  crash_point();
  return true;
}

mode_t target_mode_or(const std::filesystem::path& target, mode_t mode_if_new) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  return mode_if_new;
}

void close_in_background(int fd) {
  if (fd < 0) return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);  // no thread to be had: close here rather than leak it
  }
}

std::optional<ReplacementFile> ReplacementFile::create(const std::filesystem::path& target,
                                                       std::error_code& error) {
  auto file = beside(target, error);
  if (!file) return std::nullopt;
  file->fd_.reset(::open(file->dir_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (file->fd_) {
    // Nobody else can have this file yet: the lock is granted at once.
    (void)::flock(file->fd_.get(), LOCK_SH);
    crash_point();
    return file;
  }
  const int why = errno;
  if (why != EOPNOTSUPP && why != EISDIR && why != EINVAL) {
    error = {why, std::generic_category()};
    return std::nullopt;
  }
  // This file system cannot hold unnamed files: a hidden name beside the target.
  if (!file->open_hidden(error)) return std::nullopt;
  crash_point();
  return file;
}

std::optional<ReplacementFile> ReplacementFile::beside(const std::filesystem::path& target,
                                                       std::error_code& error) {
  error.clear();
  ReplacementFile file;
  file.target_ = resolve_replacement_target(target);
  if (!target_can_be_replaced(file.target_, error)) return std::nullopt;
  file.dir_ = folder_of(file.target_);
  return file;
}

bool ReplacementFile::open_hidden(std::error_code& error) {
  std::random_device seed;
  std::uint32_t number = seed();
  for (int attempt = 0; attempt < 100; ++attempt, ++number) {
    std::filesystem::path path = dir_ / hidden_name(target_, number);
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd) {
      if (errno == EEXIST) continue;
      error = last_error();
      return false;
    }
    // Between the create and the lock a remover may have taken the new name for a dead
    // writer's: then the name is gone or locked by it, and another one is made.
    struct stat held {};
    struct stat now {};
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) == 0 && ::fstat(fd.get(), &held) == 0 &&
        ::lstat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
        held.st_dev == now.st_dev) {
      fd_ = std::move(fd);
      temp_path_ = std::move(path);
      named_ = true;
      return true;
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return false;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      target_(std::move(other.target_)),
      dir_(std::move(other.dir_)),
      temp_path_(std::move(other.temp_path_)),
      named_(std::exchange(other.named_, false)),
      kept_(other.kept_),
      committed_(std::exchange(other.committed_, true)),
      written_(other.written_),
      write_back_from_(other.write_back_from_) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    discard();
    fd_ = std::move(other.fd_);
    target_ = std::move(other.target_);
    dir_ = std::move(other.dir_);
    temp_path_ = std::move(other.temp_path_);
    named_ = std::exchange(other.named_, false);
    kept_ = other.kept_;
    committed_ = std::exchange(other.committed_, true);
    written_ = other.written_;
    write_back_from_ = other.write_back_from_;
  }
  return *this;
}

ReplacementFile::~ReplacementFile() {
  discard();
}

void ReplacementFile::discard() {
  // The hidden name goes before the descriptor, and with it the lock that protects it.
  if (!committed_ && named_ && !kept_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
  // Closing the last descriptor of an abandoned file frees its blocks, which for a large
  // one (a stopped extract) takes tens of milliseconds or more. Its hidden name is gone by
  // now, or kept for the user who needs no descriptor for it: whoever gave the file up need
  // not wait for that.
  if (committed_)
    fd_.reset();
  else
    close_in_background(fd_.release());
  committed_ = true;
}

int ReplacementFile::release_fd() {
  return fd_.release();
}

void ReplacementFile::start_write_back() {
  if (written_ - write_back_from_ < kWriteBackStretch) return;
  // Only a hint: a file system without it still gets everything at the final sync.
  ::sync_file_range(fd(), write_back_from_, written_ - write_back_from_, SYNC_FILE_RANGE_WRITE);
  write_back_from_ = written_;
}

void ReplacementFile::note_written(off_t bytes) {
  written_ += bytes;
  start_write_back();
}

bool ReplacementFile::write(const void* data, std::size_t size, std::error_code& error) {
  error.clear();
  if (injected_write_failure(error)) return false;
  if (!write_all(fd(), data, size, error)) return false;
  note_written(static_cast<off_t>(size));
  crash_point();
  return true;
}

bool ReplacementFile::copy_from(int source_fd, off_t offset, off_t length, std::error_code& error) {
  error.clear();
  if (injected_write_failure(error)) return false;
  CopyState state;
  off_t from = offset;
  for (off_t left = length; left > 0;) {
    const auto most = static_cast<std::size_t>(std::min<off_t>(left, kCopyStep));
    const ssize_t n = copy_some(source_fd, &from, fd(), most, state, error);
    if (n < 0) return false;
    if (n == 0) {
      error = end_of_file_error();
      crash_point();
      return false;
    }
    left -= n;
    note_written(n);
  }
  crash_point();
  return true;
}

bool ReplacementFile::copy_until_eof(int source_fd, std::error_code& error) {
  error.clear();
  if (injected_write_failure(error)) return false;
  CopyState state;
  for (;;) {
    const ssize_t n = copy_some(source_fd, nullptr, fd(), kCopyStep, state, error);
    if (n < 0) return false;
    if (n == 0) break;
    note_written(n);
  }
  crash_point();
  return true;
}

bool ReplacementFile::sync(std::error_code& error) {
  error.clear();
  if (injected(&ReplacementFaults::fail_sync, error)) return false;
  if (::fdatasync(fd()) != 0) {
    error = last_error();
    return false;
  }
  crash_point();
  return true;
}

bool ReplacementFile::link_data(std::filesystem::path& linked, std::error_code& error) {
  return link_unique(
      fd(), dir_, 0x1000000u, [this](std::uint32_t number) { return hidden_name(target_, number); },
      linked, error);
}

bool ReplacementFile::make_durable(mode_t mode, std::error_code& error) {
  error.clear();
  if (committed_ || kept_ || !fd_) {
    error = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  if (::fchmod(fd(), mode) != 0) {
    error = last_error();
    return false;
  }
  crash_point();
  // A full fsync, so the permission bits are as durable as the data (cheap when sync()
  // already wrote the data).
  if (injected(&ReplacementFaults::fail_sync, error)) return false;
  if (::fsync(fd()) != 0) {
    error = last_error();
    return false;
  }
  crash_point();
  return true;
}

void ReplacementFile::finish_commit() {
  committed_ = true;
  if (named_) temp_path_.clear();
  sync_directory(dir_);
  crash_point();
  // Names that killed writers left in this folder; ours is gone by now.
  remove_abandoned_names(dir_, {});
  (void)::flock(fd(), LOCK_UN);
}

bool ReplacementFile::commit(mode_t mode, std::error_code& error) {
  if (!make_durable(mode, error)) return false;
  std::filesystem::path name = temp_path_;
  if (!named_) {
    if (!link_data(name, error)) return false;
    crash_point();
  }
  bool renamed = !injected(&ReplacementFaults::fail_rename, error);
  if (renamed && ::rename(name.c_str(), target_.c_str()) != 0) {
    error = last_error();
    renamed = false;
  }
  if (!renamed) {
    // The data keeps its hidden name, still held here for keep_as() or to go with this
    // object. (Once linked, an unnamed file can never be linked again after losing its
    // last name.)
    temp_path_ = std::move(name);
    named_ = true;
    return false;
  }
  crash_point();
  finish_commit();
  return true;
}

bool ReplacementFile::commit_new(mode_t mode, std::error_code& error) {
  if (!make_durable(mode, error)) return false;
  if (injected(&ReplacementFaults::fail_rename, error)) return false;
  if (named_) {
    // renameat2(RENAME_NOREPLACE) is not on every file system: a link, then the hidden
    // name goes.
    if (::link(temp_path_.c_str(), target_.c_str()) != 0) {
      error = last_error();
      return false;
    }
    crash_point();
    ::unlink(temp_path_.c_str());
  } else {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd());
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        (errno != ENOENT || ::linkat(fd(), "", AT_FDCWD, target_.c_str(), AT_EMPTY_PATH) != 0)) {
      error = last_error();
      return false;
    }
  }
  crash_point();
  finish_commit();
  return true;
}

bool ReplacementFile::keep_as(std::string_view prefix, std::error_code& error) {
  error.clear();
  if (committed_ || kept_ || !fd_) {
    error = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  std::filesystem::path kept;
  const std::string start(prefix);
  if (!link_unique(
          fd(), dir_, 0x10000u,
          [&start](std::uint32_t number) {
            return start + hex_number(number, 4) + std::string(kTmpSuffix);
          },
          kept, error)) {
    return false;
  }
  if (named_) ::unlink(temp_path_.c_str());
  temp_path_ = std::move(kept);
  named_ = true;
  kept_ = true;
  sync_directory(dir_);
  return true;
}

void crash_point() {
  std::lock_guard<std::mutex> guard(fault_mutex());
  if (crash_after_step() <= 0) return;
  if (++steps_done() == crash_after_step()) ::_exit(kCrashExitStatus);
}

ScopedCrashAfterStep::ScopedCrashAfterStep(int step) {
  std::lock_guard<std::mutex> guard(fault_mutex());
  previous_step_ = std::exchange(crash_after_step(), step);
  previous_count_ = std::exchange(steps_done(), 0);
}

ScopedCrashAfterStep::~ScopedCrashAfterStep() {
  std::lock_guard<std::mutex> guard(fault_mutex());
  crash_after_step() = previous_step_;
  steps_done() = previous_count_;
}

ScopedReplacementFaults::ScopedReplacementFaults(const ReplacementFaults& faults) {
  std::lock_guard<std::mutex> guard(fault_mutex());
  previous_ = std::exchange(active_faults(), faults);
  previous_count_ = std::exchange(data_calls(), 0);
}

ScopedReplacementFaults::~ScopedReplacementFaults() {
  std::lock_guard<std::mutex> guard(fault_mutex());
  active_faults() = previous_;
  data_calls() = previous_count_;
}

}  // namespace plat
