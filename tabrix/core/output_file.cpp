#include "tabrix/core/output_file.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <sys/stat.h>

#include "plat/replacement_file.h"
#include "tabrix/core/io_error.h"

namespace tabrix {
namespace {

// What a new file gets from open(..., 0666): the user's umask applies.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Blocks handed over and not yet taken by the writer: beyond this the caller waits, so
// that a fast producer holds little memory.
constexpr std::size_t kMaxWaiting = 2;

}  // namespace

struct OutputFile::Impl {
  struct Block {
    std::vector<char> data;
    std::size_t size = 0;
  };

  std::filesystem::path path;
  std::optional<plat::ReplacementFile> file;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Block> waiting;             // in the order handed over
  std::vector<std::vector<char>> spare;  // written, to be filled again
  bool writing = false;                  // the writer holds a block
  bool finish = false;                   // write what waits, then end
  bool abandon = false;                  // end without writing what waits
  std::error_code error;                 // the first failure; nothing is written after it
  std::thread writer;

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return abandon || finish || !waiting.empty(); });
      if (abandon || waiting.empty()) return;
      Block block = std::move(waiting.front());
      waiting.pop_front();
      writing = true;
      const bool failedBefore = static_cast<bool>(error);
      lock.unlock();
      std::error_code failure;
      const bool ok =
          failedBefore || file->write(std::string_view(block.data.data(), block.size), failure);
      lock.lock();
      if (!ok) error = failure;
      writing = false;
      spare.push_back(std::move(block.data));
      changed.notify_all();
    }
  }

  // Throws the first failure, if any; `lock` holds the mutex.
  void ThrowIfFailed(std::unique_lock<std::mutex>& lock) {
    if (!error) return;
    const std::error_code failure = error;
    lock.unlock();
    ThrowFileError("write", path, failure);
  }

  void Hand(Block block, std::vector<char>* back) {
    std::unique_lock lock(mutex);
    if (!writer.joinable()) writer = std::thread([this] { Run(); });
    changed.wait(lock, [&] { return error || waiting.size() < kMaxWaiting; });
    ThrowIfFailed(lock);
    waiting.push_back(std::move(block));
    if (back != nullptr) {
      // A written buffer keeps its size: filling it again needs no new memory.
      *back = {};
      if (!spare.empty()) {
        *back = std::move(spare.back());
        spare.pop_back();
      }
    }
    changed.notify_all();
  }

  void Stop(bool all) {
    {
      const std::lock_guard lock(mutex);
      (all ? finish : abandon) = true;
    }
    changed.notify_all();
    if (writer.joinable()) writer.join();
  }
};

OutputFile::OutputFile(const std::filesystem::path& path, int dataFileFd)
    : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  // The replacement would rename a new file over the one the viewer reads; refuse it,
  // whatever name or link leads there.
  struct stat data {};
  struct stat target {};
  const std::filesystem::path resolved = plat::resolve_replacement_target(path);
  if (dataFileFd >= 0 && ::fstat(dataFileFd, &data) == 0 &&
      ::stat(resolved.c_str(), &target) == 0 && data.st_dev == target.st_dev &&
      data.st_ino == target.st_ino) {
    throw EInOutError("Cannot write \"" + path.string() + "\": it is the open data file");
  }
  std::error_code error;
  impl_->file = plat::ReplacementFile::create(path, error);
  if (!impl_->file) ThrowFileError("create", path, error);
}

OutputFile::~OutputFile() {
  impl_->Stop(false);
}

void OutputFile::Write(std::string_view data) {
  if (data.empty()) return;
  impl_->Hand({std::vector<char>(data.begin(), data.end()), data.size()}, nullptr);
}

void OutputFile::WriteBlock(std::vector<char>& block, std::size_t size) {
  if (size == 0) return;
  impl_->Hand({std::move(block), size}, &block);
}

void OutputFile::Commit() {
  impl_->Stop(true);
  std::unique_lock lock(impl_->mutex);
  impl_->ThrowIfFailed(lock);
  lock.unlock();
  std::error_code error;
  const mode_t mode = plat::target_mode_or(impl_->file->target(), NewFileMode());
  if (!impl_->file->commit(mode, error)) ThrowFileError("write", impl_->path, error);
}

}  // namespace tabrix
