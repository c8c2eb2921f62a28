// Undo and Redo against a model: random edits, undos, redos and saves on random documents.
// The model keeps every state of the document as a whole byte vector; after each
// operation the piece file's bytes equal the model's state, the modified flag says
// whether that state is the saved one, and after each save the disk holds it.
#include <random>

#include <gtest/gtest.h>

#include "octiva/core/edit_history.h"
#include "octiva/tests/piece_file_fixtures.h"

namespace octiva {

using plat::testkit::read_file;
using plat::testkit::TempHome;

namespace {

struct ModelState {
  std::vector<std::uint8_t> bytes;
  std::uint64_t id = 0;
  EditPlace place;  // where the caret goes when the step that left this state is undone
};

// The document's states as the user walks them: states[0 .. current] can be undone back
// to, states beyond `current` redone. A typing run at consecutive offsets stays one state.
struct Model {
  std::vector<ModelState> states;
  std::size_t current = 0;
  std::uint64_t next_id = 1;
  std::uint64_t saved = 0;
  bool typing_open = false;
  std::int64_t run_offset = 0, run_end = 0;

  const std::vector<std::uint8_t>& bytes() const { return states[current].bytes; }
  bool modified() const { return states[current].id != saved; }

  void change(std::vector<std::uint8_t> bytes, EditPlace before, bool typing, std::int64_t offset,
              std::int64_t count) {
    const bool joins = typing && typing_open && current + 1 == states.size() && current > 0 &&
                       modified() && offset >= run_offset && offset <= run_end;
    if (joins) {
      if (offset == run_end) run_end += count;
      states[current].bytes = std::move(bytes);
      return;
    }
    states.resize(current + 1);
    states.push_back({std::move(bytes), next_id++, before});
    ++current;
    if (states.size() > EditHistory::max_steps + 1) {
      states.erase(states.begin());
      --current;
    }
    typing_open = typing;
    run_offset = offset;
    run_end = offset + count;
  }
};

void run_sequence(unsigned seed, std::size_t initial_size, int operations) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  TempHome temp;
  std::mt19937 random(seed);
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
  };
  Model model;
  model.states.push_back({counting_bytes(initial_size), 0, {}});
  const std::string path = temp.write_file("doc.bin", as_string(model.bytes())).string();
  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read_write));
  EditHistory& history = file.History();
  std::int64_t typing_at = 0;
  // Now and then a change of more than 4096 bytes, whose bytes the history and the
  // document then share.
  auto size_up_to = [&](std::int64_t small) { return pick(0, 4) == 0 ? 9000 : small; };

  for (int op = 0; op < operations; ++op) {
    std::vector<std::uint8_t> bytes = model.bytes();
    const auto length = static_cast<std::int64_t>(bytes.size());
    const EditPlace place{pick(0, length), pick(0, length)};
    const int what = static_cast<int>(pick(0, 99));
    if (what < 35 && length > 0) {
      // Typing: often right after the last byte typed, sometimes on it again.
      const std::int64_t at =
          pick(0, 3) == 0 ? pick(0, length - 1) : std::min(typing_at + pick(0, 1), length - 1);
      const auto byte = static_cast<std::uint8_t>(pick(0, 255));
      history.Record(file, static_cast<std::int32_t>(at), 1, 1, place, true);
      file.Seek(at, CFile::begin);
      file.Write(&byte, 1);
      bytes[static_cast<std::size_t>(at)] = byte;
      model.change(std::move(bytes), place, true, at, 1);
      typing_at = at + 1;
    } else if (what < 45 && length > 0) {
      const std::int64_t at = pick(0, length - 1);
      const std::int64_t n = pick(1, std::min<std::int64_t>(length - at, size_up_to(300)));
      std::vector<std::uint8_t> pasted(static_cast<std::size_t>(n));
      for (auto& b : pasted) b = static_cast<std::uint8_t>(pick(0, 255));
      history.Record(file, static_cast<std::int32_t>(at), static_cast<std::int32_t>(n),
                     static_cast<std::int32_t>(n), place, false);
      file.Seek(at, CFile::begin);
      file.Write(pasted.data(), static_cast<std::uint32_t>(n));
      std::copy(pasted.begin(), pasted.end(), bytes.begin() + at);
      model.change(std::move(bytes), place, false, at, n);
    } else if (what < 55 && length > 0) {
      // In front of a byte, as Insert does at the caret.
      const std::int64_t at = pick(0, length - 1);
      const std::int64_t n = pick(1, size_up_to(500));
      const auto value = static_cast<std::uint8_t>(pick(0, 255));
      history.Record(file, static_cast<std::int32_t>(at), 0, static_cast<std::int32_t>(n), place,
                     false);
      file.Seek(at, CFile::begin);
      file.InsertBytes(static_cast<std::int32_t>(n), value);
      bytes.insert(bytes.begin() + at, static_cast<std::size_t>(n), value);
      model.change(std::move(bytes), place, false, at, n);
    } else if (what < 65 && length > 0) {
      const std::int64_t at = pick(0, length - 1);
      const std::int64_t n = pick(1, std::min<std::int64_t>(length - at, size_up_to(2000)));
      history.Record(file, static_cast<std::int32_t>(at), static_cast<std::int32_t>(n), 0, place,
                     false);
      file.Seek(at, CFile::begin);
      file.DeleteBytes(static_cast<std::int32_t>(n));
      bytes.erase(bytes.begin() + at, bytes.begin() + at + n);
      model.change(std::move(bytes), place, false, at, n);
    } else if (what < 80) {
      const std::optional<EditPlace> shown = history.Undo(file);
      ASSERT_EQ(shown.has_value(), model.current > 0) << "op " << op;
      if (model.current > 0) {
        EXPECT_EQ(*shown, model.states[model.current].place) << "op " << op;
        --model.current;
        model.typing_open = false;
      }
    } else if (what < 92) {
      const std::optional<EditPlace> shown = history.Redo(file);
      ASSERT_EQ(shown.has_value(), model.current + 1 < model.states.size()) << "op " << op;
      if (shown) {
        ++model.current;
        model.typing_open = false;
      }
    } else {
      file.Flush();
      history.MarkSaved();
      model.saved = model.states[model.current].id;
      ASSERT_EQ(read_file(path), as_string(model.bytes())) << "op " << op << ": the saved bytes";
    }
    ASSERT_EQ(read_all(file), model.bytes()) << "op " << op << " (" << what << ")";
    ASSERT_EQ(!history.AtSavedState(), model.modified()) << "op " << op;
  }
  file.Flush();
  EXPECT_EQ(read_file(path), as_string(model.bytes()));
}

TEST(EditHistory, RandomEditsUndosRedosAndSavesMatchAModel) {
  for (unsigned seed = 1; seed <= 12; ++seed)
    run_sequence(seed, static_cast<std::size_t>(seed * 997 % 9000), 400);
}

// Past the bound the oldest steps go: the history walks back max_steps steps and no
// further, and the document is then not the saved one.
TEST(EditHistory, TheOldestStepsGoWhenTheHistoryIsFull) {
  run_sequence(99, 300, static_cast<int>(EditHistory::max_steps) * 3);
}

// Overwrites `n` bytes at `at` with `value` as a step of the history (or part of a typing
// run), in the file and in `bytes`, the test's copy of what the file holds.
void overwrite(CPieceFile& file, std::vector<std::uint8_t>& bytes, std::int32_t at, std::int32_t n,
               std::uint8_t value, bool typing) {
  file.History().Record(file, at, n, n, {at, at}, typing);
  const std::vector<std::uint8_t> run(static_cast<std::size_t>(n), value);
  file.Seek(at, CFile::begin);
  file.Write(run.data(), static_cast<std::uint32_t>(n));
  std::fill_n(bytes.begin() + at, n, value);
}

// Steps of many bytes share their memory blocks with the document instead of copying
// them: changes made later inside such a block must leave the bytes each step keeps.
TEST(EditHistory, ChangesInsideABlockAStepSharesLeaveTheStepsBytes) {
  TempHome temp;
  std::vector<std::uint8_t> bytes = counting_bytes(20000);
  CPieceFile file;
  ASSERT_TRUE(file.Open(temp.write_file("doc.bin", as_string(bytes)).string(), open_read_write));
  EditHistory& history = file.History();
  std::vector<std::vector<std::uint8_t>> states{bytes};
  history.Record(file, 1000, 0, 9000, {}, false);
  file.Seek(1000, CFile::begin);
  file.InsertBytes(9000, 0x11);
  bytes.insert(bytes.begin() + 1000, 9000, 0x11);
  states.push_back(bytes);
  overwrite(file, bytes, 2000, 6000, 0x22, false);  // inside the inserted block
  states.push_back(bytes);
  overwrite(file, bytes, 3000, 5000, 0x33, false);  // inside what the first overwrite wrote
  states.push_back(bytes);
  history.Record(file, 1500, 7000, 0, {}, false);
  file.Seek(1500, CFile::begin);
  file.DeleteBytes(7000);
  bytes.erase(bytes.begin() + 1500, bytes.begin() + 8500);
  states.push_back(bytes);
  overwrite(file, bytes, 1400, 1, 0x44, true);  // typing on both sides of the deleted range
  overwrite(file, bytes, 1500, 1, 0x55, false);
  states.push_back(bytes);
  ASSERT_EQ(read_all(file), bytes);

  for (std::size_t i = states.size() - 1; i-- > 0;) {
    ASSERT_TRUE(history.Undo(file));
    if (i == 4) {
      ASSERT_TRUE(history.Undo(file));  // the typing and the overwrite after it
    }
    ASSERT_EQ(read_all(file), states[i]) << "undone to state " << i;
  }
  while (history.Redo(file)) {
  }
  EXPECT_EQ(read_all(file), states.back());
}

// A save in place overwrites disk bytes the steps still name: each step keeps a copy of
// exactly those bytes first. Here one step names a stretch that several written pieces
// cover (a step too large to copy its bytes shares the block, so writing into it cuts the
// block), another names bytes apart from it, and one names bytes across its end; after
// the save every state comes back.
TEST(EditHistory, ASaveInPlaceKeepsTheDiskBytesEveryStepNames) {
  TempHome temp;
  std::vector<std::uint8_t> bytes = counting_bytes(30000);
  CPieceFile file;
  ASSERT_TRUE(file.Open(temp.write_file("doc.bin", as_string(bytes)).string(), open_read_write));
  EditHistory& history = file.History();
  std::vector<std::vector<std::uint8_t>> states{bytes};
  auto step = [&](std::int32_t at, std::int32_t n, std::uint8_t value) {
    overwrite(file, bytes, at, n, value, false);
    states.push_back(bytes);
  };
  step(1000, 10000, 0x11);  // names the disk's [1000, 11000)
  step(20000, 500, 0x22);   // names [20000, 20500); nothing else touches it
  step(3000, 5000, 0x33);   // inside the first one's block: more than is copied
  step(10990, 20, 0x44);    // across the first one's end: names [11000, 11010) too
  step(29990, 10, 0x55);    // the last bytes
  // The first step's stretch is in three written pieces and part of a fourth.
  ASSERT_EQ(piece_shape(file).rfind("f0+1000@0 m1000+2000 m3000+5000 m8000+2990 m10990+", 0), 0u)
      << piece_shape(file);
  file.Flush();
  ASSERT_EQ(read_file(file.GetFilePath()), as_string(bytes));
  for (std::size_t i = states.size() - 1; i-- > 0;) {
    ASSERT_TRUE(history.Undo(file));
    ASSERT_EQ(read_all(file), states[i]) << "undone to state " << i;
  }
  while (history.Redo(file)) {
  }
  EXPECT_EQ(read_all(file), states.back());
}

// An insert at the end of the data inserts nothing, so it makes no step, and the place
// set after it does not land on the step before.
TEST(EditHistory, AnInsertAtTheEndOfTheDataMakesNoStep) {
  TempHome temp;
  const std::vector<std::uint8_t> original = counting_bytes(10);
  CPieceFile file;
  ASSERT_TRUE(file.Open(temp.write_file("doc.bin", as_string(original)).string(), open_read_write));
  EditHistory& history = file.History();
  const std::uint8_t byte = 0xEE;
  history.Record(file, 3, 1, 1, {3, 3}, true);
  file.Seek(3, CFile::begin);
  file.Write(&byte, 1);
  history.SetPlaceAfter({4, 4});

  history.Record(file, 10, 0, 5, {9, 9}, false);
  file.Seek(10, CFile::begin);
  file.InsertBytes(5, 0x11);
  history.SetPlaceAfter({9, 2});
  EXPECT_EQ(file.GetLength(), 10);
  EXPECT_EQ(history.Undo(file), (EditPlace{3, 3})) << "the typing is the step to undo";
  EXPECT_EQ(read_all(file), original);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Redo(file), (EditPlace{4, 4}));

  CPieceFile empty;
  ASSERT_TRUE(empty.Open(temp.write_file("empty.bin", "").string(), open_read_write));
  empty.History().Record(empty, 0, 0, 3, {}, false);
  empty.InsertBytes(3, 0x11);
  EXPECT_FALSE(empty.History().CanUndo());
}

}  // namespace
}  // namespace octiva
