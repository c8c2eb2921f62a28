#include "plat/replacement_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/atomic_file.h"
#include "plat/file_io.h"
#include "plat/open_regular.h"
#include "plat/unique_file.h"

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

std::string hex_number(std::uint32_t number) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[number & 0xF]);
    number >>= 4;
  } while (number != 0);
  return text;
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
  const std::string prefix = "." + real.filename().string() + ".";
  constexpr std::string_view suffix = ".tmp";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_of(real), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
      continue;
    }
    const std::string_view number =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (number.find_first_not_of("0123456789ABCDEF") == std::string_view::npos) {
      ::unlink(entry.path().c_str());
    }
  }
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
  file->fd_ = ::open(file->dir_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (file->fd_ >= 0) return file;
  const int why = errno;
  if (why != EOPNOTSUPP && why != EISDIR && why != EINVAL) {
    error = {why, std::generic_category()};
    return std::nullopt;
  }
  // This file system cannot hold unnamed files: a hidden name beside the target.
  if (!file->open_named("." + file->target_.filename().string() + ".", error)) {
    return std::nullopt;
  }
  return file;
}

std::optional<ReplacementFile> ReplacementFile::create_named(const std::filesystem::path& target,
                                                             std::string_view prefix,
                                                             std::error_code& error) {
  auto file = beside(target, error);
  if (!file || !file->open_named(prefix, error)) return std::nullopt;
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

bool ReplacementFile::open_named(std::string_view prefix, std::error_code& error) {
  auto named = create_unique_file(dir_, prefix, error);
  if (!named) return false;
  fd_ = named->fd;
  temp_path_ = std::move(named->path);
  named_ = true;
  return true;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      dir_(std::move(other.dir_)),
      temp_path_(std::move(other.temp_path_)),
      named_(std::exchange(other.named_, false)),
      synced_(other.synced_),
      committed_(std::exchange(other.committed_, true)),
      keep_(other.keep_),
      written_(other.written_),
      write_back_from_(other.write_back_from_) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    discard();
    fd_ = std::exchange(other.fd_, -1);
    target_ = std::move(other.target_);
    dir_ = std::move(other.dir_);
    temp_path_ = std::move(other.temp_path_);
    named_ = std::exchange(other.named_, false);
    synced_ = other.synced_;
    committed_ = std::exchange(other.committed_, true);
    keep_ = other.keep_;
    written_ = other.written_;
    write_back_from_ = other.write_back_from_;
  }
  return *this;
}

ReplacementFile::~ReplacementFile() {
  discard();
}

void ReplacementFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!committed_ && named_ && !keep_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
  committed_ = true;
}

int ReplacementFile::release_fd() {
  return std::exchange(fd_, -1);
}

void ReplacementFile::start_write_back() {
  if (written_ - write_back_from_ < kWriteBackStretch) return;
  // Only a hint: a file system without it still gets everything at the final sync.
  ::sync_file_range(fd_, write_back_from_, written_ - write_back_from_, SYNC_FILE_RANGE_WRITE);
  write_back_from_ = written_;
}

bool ReplacementFile::note_written(off_t bytes, std::error_code& /*error*/) {
  written_ += bytes;
  synced_ = false;
  start_write_back();
  return true;
}

bool ReplacementFile::write(const void* data, std::size_t size, std::error_code& error) {
  error.clear();
  if (injected_write_failure(error)) return false;
  if (!write_all(fd_, data, size, error)) return false;
  return note_written(static_cast<off_t>(size), error);
}

bool ReplacementFile::copy_from(int source_fd, off_t offset, off_t length, std::error_code& error) {
  error.clear();
  if (injected_write_failure(error)) return false;
  CopyState state;
  off_t from = offset;
  for (off_t left = length; left > 0;) {
    const auto most = static_cast<std::size_t>(std::min<off_t>(left, kCopyStep));
    const ssize_t n = copy_some(source_fd, &from, fd_, most, state, error);
    if (n < 0) return false;
    if (n == 0) {
      error = end_of_file_error();
      return false;
    }
    left -= n;
    note_written(n, error);
  }
  return true;
}

bool ReplacementFile::copy_until_eof(int source_fd, std::error_code& error) {
  error.clear();
  if (injected_write_failure(error)) return false;
  CopyState state;
  for (;;) {
    const ssize_t n = copy_some(source_fd, nullptr, fd_, kCopyStep, state, error);
    if (n < 0) return false;
    if (n == 0) return true;
    note_written(n, error);
  }
}

bool ReplacementFile::sync(std::error_code& error) {
  error.clear();
  if (injected(&ReplacementFaults::fail_sync, error)) return false;
  if (::fdatasync(fd_) != 0) {
    error = last_error();
    return false;
  }
  synced_ = true;
  return true;
}

bool ReplacementFile::name_unnamed(std::filesystem::path& linked, std::error_code& error) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
  const std::string prefix = "." + target_.filename().string() + ".";
  std::random_device seed;
  std::uint32_t number = seed() & 0xFFFFFFu;
  for (int attempt = 0; attempt < 100; ++attempt, ++number) {
    linked = dir_ / (prefix + hex_number(number & 0xFFFFFFu) + ".tmp");
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, linked.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno == EEXIST) continue;
    // Without /proc, the descriptor itself names the file (this needs more privilege).
    if (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, linked.c_str(), AT_EMPTY_PATH) == 0) {
      return true;
    }
    if (errno == EEXIST) continue;
    error = last_error();
    return false;
  }
  error = std::make_error_code(std::errc::file_exists);
  return false;
}

bool ReplacementFile::commit(mode_t mode, std::error_code& error) {
  error.clear();
  if (committed_ || fd_ < 0) {
    error = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  if (::fchmod(fd_, mode) != 0) {
    error = last_error();
    return false;
  }
  // A full fsync, so the permission bits are as durable as the data (cheap when sync()
  // already wrote the data).
  if (injected(&ReplacementFaults::fail_sync, error)) return false;
  if (::fsync(fd_) != 0) {
    error = last_error();
    return false;
  }
  synced_ = true;
  std::filesystem::path name = temp_path_;
  if (!named_ && !name_unnamed(name, error)) return false;
  bool renamed = !injected(&ReplacementFaults::fail_rename, error);
  if (renamed && ::rename(name.c_str(), target_.c_str()) != 0) {
    error = last_error();
    renamed = false;
  }
  if (!renamed) {
    // The unnamed form's name was made just now and always goes; the named form's temporary
    // file stays only when kept.
    if (!named_ || !keep_) {
      ::unlink(name.c_str());
      if (named_) temp_path_.clear();
    }
    return false;
  }
  committed_ = true;
  sync_directory(dir_);
  return true;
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
