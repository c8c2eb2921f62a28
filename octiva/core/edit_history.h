#pragma once
// Undo and Redo over the piece file. A step keeps the pieces of the range it changed, as
// they were before it (and, once undone, as they were after it), never a copy of the
// document: file pieces name disk bytes, memory pieces share the document's blocks (a
// few typed bytes are copied). Undoing or redoing a step puts the other side's pieces back
// over that range: a binary search and one splice of the piece list, whatever the number
// of bytes the step changed.
//
// The history holds at most max_steps steps; when it is full the oldest goes. A run of
// typing at consecutive offsets is one step; every paste, insert and delete is one.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "octiva/core/file_piece.h"

namespace octiva {

class CPieceFile;

// The caret and the selection's other end, restored with a step.
struct EditPlace {
  std::int64_t caret = 0;
  std::int64_t anchor = 0;
  bool operator==(const EditPlace&) const = default;
};

class EditHistory {
 public:
  static constexpr std::size_t max_steps = 1000;

  // Call before a change that replaces the `count` bytes at `offset` by `new_count`
  // bytes: keeps what is there now. A typing step right after the end of the last typing
  // step (or inside it) joins that step. An insert at the end of the data makes no step:
  // the piece file inserts only in front of a byte, so the change does nothing.
  void Record(CPieceFile& file, std::int32_t offset, std::int32_t count, std::int32_t new_count,
              EditPlace before, bool typing);
  // The caret and selection after the change just recorded.
  void SetPlaceAfter(EditPlace after);
  // Ends the typing run, so that the next typing starts a step of its own.
  void EndTyping();
  // Forgets the step just recorded when the change it was recorded for failed.
  void DiscardLastStep();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Undoes or redoes one step; returns the caret and selection to show, nothing when
  // there was no step.
  std::optional<EditPlace> Undo(CPieceFile& file);
  std::optional<EditPlace> Redo(CPieceFile& file);

  // The document as it is now is the saved one.
  void MarkSaved() { saved_ = CurrentId(); }
  bool AtSavedState() const { return saved_ == CurrentId(); }
  void Clear();

  // Whether a step names bytes of the open disk file at `offset` or beyond.
  bool NamesDiskBytesFrom(std::int64_t offset) const;
  // A stretch of the open disk file: `count` bytes at `offset`.
  struct DiskRange {
    std::int64_t offset = 0;
    std::int32_t count = 0;
  };
  // The steps' pieces that name the open disk file's bytes in any of `ranges` (in file
  // order, none overlapping) take a copy of them, read through `read`, before those bytes
  // are overwritten. A step whose pieces name none of them is left as it is, so the cost
  // is a binary search per disk piece of the history plus the bytes copied.
  void CopyDiskBytes(const std::vector<DiskRange>& ranges,
                     const std::function<void(std::int64_t, std::uint8_t*, std::int32_t)>& read);
  // The open disk file was replaced: the steps' pieces read `replaced` from now on.
  void MoveDiskPiecesTo(const std::shared_ptr<plat::SharedFile>& replaced);

 private:
  struct Step {
    std::uint64_t id = 0;
    std::int32_t offset = 0;
    std::int32_t old_count = 0;
    std::int32_t new_count = 0;
    std::vector<FilePiece> before;
    std::vector<FilePiece> after;  // filled when the step is undone
    EditPlace place_before;
    EditPlace place_after;
    bool typing = false;
  };
  std::uint64_t CurrentId() const { return undo_.empty() ? floor_ : undo_.back().id; }
  template <typename F>
  void ForEachStepPieces(F&& f);

  std::deque<Step> undo_;
  std::deque<Step> redo_;
  std::uint64_t next_id_ = 1;
  std::uint64_t floor_ = 0;  // the state below the oldest step kept
  std::uint64_t saved_ = 0;
  bool typing_open_ = false;
  // What the last Record did: SetPlaceAfter and DiscardLastStep apply to that.
  enum class LastRecord { none, joined, new_step };
  LastRecord last_record_ = LastRecord::none;
};

}  // namespace octiva
