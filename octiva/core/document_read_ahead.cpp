#include "octiva/core/document_read_ahead.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "octiva/core/piece_file.h"
#include "plat/file_io.h"

namespace octiva {

namespace {

// Each worker copies about as fast as one more core can; past three the page cache's
// bandwidth rather than the cores sets the pace, and the machine has other work to do.
constexpr int most_workers = 3;
// A read this short is over before threads would have started.
constexpr std::int64_t fewest_bytes_for_workers = std::int64_t{1} << 20;
// Blocks read ahead per worker: enough that a worker never waits for a free slot while
// the caller matches, few enough that the slots stay in the processor's shared cache.
constexpr int slots_per_worker = 4;
// Blocks Next() reads itself before the workers start.
constexpr int blocks_before_workers = 2;

}  // namespace

int DocumentReadAhead::WorkersFor(std::int64_t bytes) {
  if (bytes < fewest_bytes_for_workers) return 0;
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, most_workers);
}

DocumentReadAhead::DocumentReadAhead(CPieceFile& document, std::vector<BlockRange> blocks,
                                     int workers)
    : file_name_(document.GetFilePath()), blocks_(std::move(blocks)) {
  stretches_.reserve(document.Pieces().size());
  for (const FilePiece& piece : document.Pieces()) {
    Stretch stretch{piece.start, piece.length, -1, 0, nullptr};
    if (piece.in_file) {
      stretch.fd = document.DescriptorOf(piece);
      stretch.file_offset = piece.file_offset;
    } else {
      stretch.memory = piece.bytes();
    }
    stretches_.push_back(stretch);
  }
  for (const BlockRange& block : blocks_) longest_ = std::max(longest_, block.end - block.begin);
  wanted_workers_ = std::max(workers, 0);
  own_.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(longest_));
}

void DocumentReadAhead::StartWorkers() {
  slot_count_ = wanted_workers_ * slots_per_worker;
  slots_ = std::make_unique<Slot[]>(static_cast<std::size_t>(slot_count_));
  for (int i = 0; i < slot_count_; ++i)
    slots_[i].bytes =
        std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(longest_));
  next_claim_.store(taken_, std::memory_order_relaxed);
  released_.store(taken_, std::memory_order_relaxed);
  try {
    for (int i = 0; i < wanted_workers_; ++i) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked; with none at all Next() goes on reading every block.
  }
}

DocumentReadAhead::~DocumentReadAhead() {
  stop_.store(true, std::memory_order_release);
  released_.store(INT_MAX, std::memory_order_release);
  released_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void DocumentReadAhead::Read(int block, Slot& slot) const {
  const BlockRange& range = blocks_[static_cast<std::size_t>(block)];
  slot.error.clear();
  auto stretch = std::upper_bound(stretches_.begin(), stretches_.end(), range.begin,
                                  [](std::int64_t at, const Stretch& s) { return at < s.start; });
  std::int64_t at = range.begin;
  if (stretch != stretches_.begin()) --stretch;
  for (; at < range.end && stretch != stretches_.end(); ++stretch) {
    const std::int64_t in = at - stretch->start;
    const std::int64_t n = std::min(range.end - at, stretch->length - in);
    std::uint8_t* out = slot.bytes.get() + (at - range.begin);
    if (stretch->fd < 0) {
      std::memcpy(out, stretch->memory + in, static_cast<std::size_t>(n));
      at += n;
      continue;
    }
    const auto got = static_cast<std::int64_t>(plat::read_at(
        stretch->fd, out, static_cast<std::size_t>(n), stretch->file_offset + in, slot.error));
    at += got;
    // A read error, or the disk file ends early: the block is what was read.
    if (got < n) break;
  }
  slot.got = at - range.begin;
}

void DocumentReadAhead::Work() {
  const auto count = static_cast<int>(blocks_.size());
  for (;;) {
    const int block = next_claim_.fetch_add(1, std::memory_order_relaxed);
    if (block >= count) return;
    // The block's slot held the block slot_count_ before it, which the caller must have
    // released.
    for (int released = released_.load(std::memory_order_acquire); block - released >= slot_count_;
         released = released_.load(std::memory_order_acquire)) {
      released_.wait(released, std::memory_order_acquire);
    }
    if (stop_.load(std::memory_order_acquire)) return;
    Slot& slot = slots_[block % slot_count_];
    Read(block, slot);
    slot.holds.store(block, std::memory_order_release);
    slot.holds.notify_all();
  }
}

std::span<const std::uint8_t> DocumentReadAhead::Next() {
  // The first blocks are read here: a match close to the caret is found before threads
  // would have started.
  if (!started_ && taken_ == blocks_before_workers && wanted_workers_ > 0) {
    started_ = true;
    StartWorkers();
  }
  const int block = taken_++;
  Slot* slot = &own_;
  if (workers_.empty()) {
    Read(block, *slot);
  } else {
    // Every block before this one is done with: its slot may take a later block.
    released_.store(block, std::memory_order_release);
    released_.notify_all();
    slot = &slots_[block % slot_count_];
    for (int held = slot->holds.load(std::memory_order_acquire); held != block;
         held = slot->holds.load(std::memory_order_acquire)) {
      slot->holds.wait(held, std::memory_order_acquire);
    }
  }
  if (slot->error) CFileException::throw_os_error(slot->error, file_name_);
  return {slot->bytes.get(), static_cast<std::size_t>(slot->got)};
}

}  // namespace octiva
