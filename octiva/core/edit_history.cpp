#include "octiva/core/edit_history.h"

#include <algorithm>
#include <utility>

#include "octiva/core/piece_file.h"

namespace octiva {

void EditHistory::Record(CPieceFile& file, std::int32_t offset, std::int32_t count,
                         std::int32_t new_count, EditPlace before, bool typing) {
  last_record_ = LastRecord::none;
  if (count == 0 && offset >= file.GetLength()) {
    typing_open_ = false;
    return;
  }
  if (typing && typing_open_ && redo_.empty() && !undo_.empty() && !AtSavedState()) {
    Step& run = undo_.back();
    const std::int64_t run_end = std::int64_t{run.offset} + run.new_count;
    if (run.typing && count == new_count && offset >= run.offset && offset + count <= run_end) {
      last_record_ = LastRecord::joined;
      return;  // the bytes as they were before the run are kept already
    }
    if (run.typing && count == new_count && offset == run_end) {
      std::vector<FilePiece> more = file.CopyRange(offset, count);
      for (FilePiece& piece : more) run.before.push_back(std::move(piece));
      run.old_count += count;
      run.new_count += new_count;
      last_record_ = LastRecord::joined;
      return;
    }
  }
  redo_.clear();
  Step step;
  step.id = next_id_++;
  step.offset = offset;
  step.old_count = count;
  step.new_count = new_count;
  step.before = file.CopyRange(offset, count);
  step.place_before = before;
  step.place_after = before;
  step.typing = typing;
  undo_.push_back(std::move(step));
  last_record_ = LastRecord::new_step;
  if (undo_.size() > max_steps) {
    floor_ = undo_.front().id;
    undo_.pop_front();
  }
  typing_open_ = typing;
}

void EditHistory::SetPlaceAfter(EditPlace after) {
  if (last_record_ != LastRecord::none && !undo_.empty()) undo_.back().place_after = after;
}

void EditHistory::EndTyping() {
  typing_open_ = false;
}

void EditHistory::DiscardLastStep() {
  if (last_record_ == LastRecord::new_step && !undo_.empty()) undo_.pop_back();
  last_record_ = LastRecord::none;
  typing_open_ = false;
}

std::optional<EditPlace> EditHistory::Undo(CPieceFile& file) {
  last_record_ = LastRecord::none;
  if (undo_.empty()) return std::nullopt;
  Step& step = undo_.back();
  std::vector<FilePiece> after = file.CopyRange(step.offset, step.new_count);
  file.ReplaceRange(step.offset, step.new_count, step.before);
  step.after = std::move(after);
  const EditPlace place = step.place_before;
  redo_.push_back(std::move(step));
  undo_.pop_back();
  typing_open_ = false;
  return place;
}

std::optional<EditPlace> EditHistory::Redo(CPieceFile& file) {
  last_record_ = LastRecord::none;
  if (redo_.empty()) return std::nullopt;
  Step& step = redo_.back();
  file.ReplaceRange(step.offset, step.old_count, step.after);
  step.after.clear();
  const EditPlace place = step.place_after;
  undo_.push_back(std::move(step));
  redo_.pop_back();
  typing_open_ = false;
  return place;
}

void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
  floor_ = saved_ = 0;
  typing_open_ = false;
  last_record_ = LastRecord::none;
}

template <typename F>
void EditHistory::ForEachStepPieces(F&& f) {
  for (auto* steps : {&undo_, &redo_})
    for (Step& step : *steps) {
      f(step.before);
      f(step.after);
    }
}

bool EditHistory::NamesDiskBytesFrom(std::int64_t offset) const {
  for (const auto* steps : {&undo_, &redo_})
    for (const Step& step : *steps)
      for (const auto* pieces : {&step.before, &step.after})
        for (const FilePiece& piece : *pieces)
          if (piece.in_file && !piece.source &&
              std::int64_t{piece.file_offset} + piece.length > offset)
            return true;
  return false;
}

void EditHistory::CopyDiskBytes(
    const std::vector<DiskRange>& ranges,
    const std::function<void(std::int64_t, std::uint8_t*, std::int32_t)>& read) {
  if (ranges.empty()) return;
  // The first range that ends after `offset` (the ranges' ends rise with their starts).
  auto first_ending_after = [&](std::int64_t offset) {
    return std::partition_point(ranges.begin(), ranges.end(), [offset](const DiskRange& r) {
      return r.offset + r.count <= offset;
    });
  };
  auto names_overwritten = [&](const FilePiece& piece) {
    if (!piece.in_file || piece.source) return false;
    const auto range = first_ending_after(piece.file_offset);
    return range != ranges.end() && range->offset < std::int64_t{piece.file_offset} + piece.length;
  };
  ForEachStepPieces([&](std::vector<FilePiece>& pieces) {
    if (std::none_of(pieces.begin(), pieces.end(), names_overwritten)) return;
    std::vector<FilePiece> result;
    result.reserve(pieces.size() + 2);
    for (FilePiece& piece : pieces) {
      if (!names_overwritten(piece)) {
        result.push_back(std::move(piece));
        continue;
      }
      // The piece in turns: the disk bytes no range covers stay named, each covered
      // stretch becomes a memory piece holding a copy.
      const std::int64_t start = piece.file_offset;
      const std::int64_t end = start + piece.length;
      std::int64_t done = start;
      for (auto range = first_ending_after(start); range != ranges.end() && range->offset < end;
           ++range) {
        const std::int64_t from = std::max(range->offset, start);
        const std::int64_t to = std::min(range->offset + range->count, end);
        if (from > done) {
          result.push_back(FilePiece::part(piece, static_cast<std::int32_t>(done - start),
                                           static_cast<std::int32_t>(from - done)));
        }
        FilePiece kept = FilePiece::memory(piece.start + static_cast<std::int32_t>(from - start),
                                           static_cast<std::int32_t>(to - from));
        read(from, kept.bytes(), kept.length);
        result.push_back(std::move(kept));
        done = to;
      }
      if (done < end) {
        result.push_back(FilePiece::part(piece, static_cast<std::int32_t>(done - start),
                                         static_cast<std::int32_t>(end - done)));
      }
    }
    pieces = std::move(result);
  });
}

void EditHistory::MoveDiskPiecesTo(const std::shared_ptr<plat::SharedFile>& replaced) {
  ForEachStepPieces([&](std::vector<FilePiece>& pieces) {
    for (FilePiece& piece : pieces)
      if (piece.in_file && !piece.source) piece.source = replaced;
  });
}

}  // namespace octiva
