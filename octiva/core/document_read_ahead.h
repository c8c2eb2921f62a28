#pragma once
// Reading a run of a document's blocks ahead of their use, on worker threads, while the
// caller's thread works on the blocks already read. Copying a large document out of the
// page cache costs several times what matching it does; a few threads copying side by
// side take most of that off the caller's path.
//
// The piece list is resolved once, at the start, into where each stretch of bytes lies: a
// disk file's descriptor and offset, or a memory piece's bytes. The workers read only
// those (pread on a descriptor, a copy out of a memory piece), which is safe beside the
// caller's thread as long as nobody edits the document meanwhile. The caller guarantees
// that: a search holds back all input but Escape until it ends. Reading the document
// (painting) meanwhile is fine.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace octiva {

class CPieceFile;

struct BlockRange {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};

class DocumentReadAhead {
 public:
  // `blocks` in the order Next() hands them out. Next() reads the first two itself, then
  // `workers` threads read ahead; with 0 (or when no thread can be had) Next() reads
  // every block.
  DocumentReadAhead(CPieceFile& document, std::vector<BlockRange> blocks, int workers);
  // Stops the workers; a block being read is finished first (well under a millisecond).
  ~DocumentReadAhead();
  DocumentReadAhead(const DocumentReadAhead&) = delete;
  DocumentReadAhead& operator=(const DocumentReadAhead&) = delete;

  // The workers a read of `bytes` bytes is given on this machine.
  static int WorkersFor(std::int64_t bytes);

  // Whether Next() has a block left to hand out.
  bool HasNext() const { return taken_ < static_cast<int>(blocks_.size()); }
  // The next block's bytes: fewer than its range where the disk file ends early (another
  // program shortened it). Valid until the next call. Raises the document's CFileException
  // when reading failed.
  std::span<const std::uint8_t> Next();

 private:
  // Where the bytes from `start` on lie: a descriptor and offset, or memory.
  struct Stretch {
    std::int64_t start = 0;
    std::int64_t length = 0;
    int fd = -1;
    std::int64_t file_offset = 0;
    const std::uint8_t* memory = nullptr;
  };
  struct Slot {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::int64_t got = 0;
    std::error_code error;
    std::atomic<int> holds{-1};  // the block whose bytes are in it, once they are complete
  };

  void Read(int block, Slot& slot) const;
  void StartWorkers();
  void Work();

  std::string file_name_;
  std::vector<Stretch> stretches_;
  std::vector<BlockRange> blocks_;
  std::int64_t longest_ = 0;  // bytes in the longest block
  int wanted_workers_ = 0;
  bool started_ = false;
  Slot own_;                       // the block Next() read itself
  std::unique_ptr<Slot[]> slots_;  // the workers' blocks, block i in slot i % slot_count_
  int slot_count_ = 0;
  int taken_ = 0;                   // blocks Next() handed out; the caller's thread only
  std::atomic<int> released_{0};    // blocks the caller is done with: their slots are free
  std::atomic<int> next_claim_{0};  // the next block a worker takes on
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};

}  // namespace octiva
