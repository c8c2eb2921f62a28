// The bit-parallel split of a heavily changed stretch. One side (P, the longer) is held
// as a bit vector; the other (Q) is taken one line per row. After the rows of Q[0, j), a
// zero at bit i means that the longest common subsequence of P[0, i + 1) and Q[0, j) is
// one longer than that of P[0, i) and Q[0, j), so the zeros below i count it. A row of
// the class c with the match mask M (the bits of P's lines of class c) turns V into
// (V + (V & M)) | (V & ~M): one addition with carry per word.
//
// The forward rows run over the first half of Q, the backward rows over the second half
// with both sides read from the end; the split is the column where the two counts add
// up to the most.

#include "lcs_split.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine_state.h"

namespace engine {
namespace {

using Word = std::uint64_t;
constexpr std::size_t kWordBits = 64;

// Classes with many lines in P get a full mask, built once per pass instead of setting
// and clearing their bits at every row.
constexpr int kDenseSlots = 64;

// Storage for the pair, built on first use and kept for every later split.
int* posting_start[2] = {nullptr, nullptr};     // per class: first entry in posting_line
int* posting_line[2] = {nullptr, nullptr};      // kept lines grouped by class, increasing
int* dense_slot = nullptr;                      // per class: its full mask in this pass
Word* dense_block = nullptr;                    // kDenseSlots masks of dense_words words
Word* vector_block = nullptr;                   // forward, backward and scratch vectors
std::size_t vector_words = 0;
int dense_used = 0;
int dense_classes[kDenseSlots];
std::size_t dense_low[kDenseSlots];   // the words of a full mask that are not zero
std::size_t dense_high[kDenseSlots];

void build_postings(const int* const kept_classes[2], const long long kept_count[2],
                    int class_limit) {
  const std::size_t classes = static_cast<std::size_t>(class_limit);
  for (int side = 0; side < 2; ++side) {
    const std::size_t n = static_cast<std::size_t>(kept_count[side]);
    posting_start[side] = static_cast<int*>(engine_zalloc((classes + 1) * sizeof(int)));
    posting_line[side] = static_cast<int*>(engine_alloc((n + 1) * sizeof(int)));
    int* start = posting_start[side];
    const int* line_class = kept_classes[side];
    for (std::size_t i = 0; i < n; ++i) ++start[line_class[i] + 1];
    for (std::size_t c = 0; c < classes; ++c) start[c + 1] += start[c];
    // Fill with a moving cursor per class, then move the starts back.
    for (std::size_t i = 0; i < n; ++i) {
      if ((i & 0xFFFF) == 0) poll_cancel();
      posting_line[side][start[line_class[i]]++] = static_cast<int>(i);
    }
    for (std::size_t c = classes; c > 0; --c) start[c] = start[c - 1];
    start[0] = 0;
  }
  dense_slot = static_cast<int*>(engine_alloc(classes * sizeof(int)));
  std::fill(dense_slot, dense_slot + classes, -1);
}

// P's lines of one class inside [p_low, p_high).
struct Matches {
  const int* first;
  const int* last;
};

Matches matches_in(int side, int line_class, long long p_low, long long p_high) {
  const int* begin = posting_line[side] + posting_start[side][line_class];
  const int* end = posting_line[side] + posting_start[side][line_class + 1];
  const int* first = std::lower_bound(begin, end, p_low);
  const int* last = std::lower_bound(first, end, p_high);
  return {first, last};
}

// One row over words [low, high] of the mask, then the carry on up as far as it goes.
inline void run_row(Word* v, const Word* mask, std::size_t low, std::size_t high,
                    std::size_t words) {
  Word carry = 0;
  std::size_t w = low;
  for (; w <= high; ++w) {
    const Word x = v[w];
    const Word m = mask[w];
    const Word sum = x + (x & m);
    const Word carried = sum + carry;
    carry = static_cast<Word>(sum < x) | static_cast<Word>(carried < sum);
    v[w] = carried | (x & ~m);
  }
  for (; carry != 0 && w < words; ++w) {
    const Word x = v[w];
    const Word carried = x + 1;
    carry = static_cast<Word>(carried == 0);
    v[w] = carried | x;
  }
}

struct Pass {
  int p_side;  // the side held as bits
  long long p_low, p_high;
  bool backward;  // bits and rows read from the end
  std::size_t words;
};

inline std::size_t bit_of(const Pass& pass, long long line) {
  return static_cast<std::size_t>(pass.backward ? pass.p_high - 1 - line : line - pass.p_low);
}

// The rows q_classes[from, to) (backward: from to - 1 down to from) into v.
void run_pass(const Pass& pass, const int* q_classes, long long from, long long to, Word* v,
              Word* scratch) {
  const std::size_t words = pass.words;
  std::fill(v, v + words, ~Word{0});
  std::fill(scratch, scratch + words, Word{0});
  const std::size_t dense_words = vector_words;
  long long rows = 0;
  for (long long k = 0; k < to - from; ++k) {
    if ((++rows & 63) == 0) poll_cancel();
    const int line_class = q_classes[pass.backward ? to - 1 - k : from + k];
    const Matches matches = matches_in(pass.p_side, line_class, pass.p_low, pass.p_high);
    if (matches.first == matches.last) continue;  // nothing to match: the row changes nothing
    const std::size_t count = static_cast<std::size_t>(matches.last - matches.first);
    std::size_t low = bit_of(pass, pass.backward ? matches.last[-1] : *matches.first) / kWordBits;
    std::size_t high = bit_of(pass, pass.backward ? *matches.first : matches.last[-1]) / kWordBits;

    int slot = dense_slot[line_class];
    if (slot < 0 && count * 2 >= words && count >= 8 && dense_used < kDenseSlots) {
      slot = dense_used++;
      dense_slot[line_class] = slot;
      dense_classes[slot] = line_class;
      Word* mask = dense_block + static_cast<std::size_t>(slot) * dense_words;
      std::fill(mask, mask + words, Word{0});
      for (const int* p = matches.first; p != matches.last; ++p) {
        const std::size_t bit = bit_of(pass, *p);
        mask[bit / kWordBits] |= Word{1} << (bit % kWordBits);
      }
      dense_low[slot] = low;
      dense_high[slot] = high;
    }
    if (slot >= 0) {
      const Word* mask = dense_block + static_cast<std::size_t>(slot) * dense_words;
      run_row(v, mask, dense_low[slot], dense_high[slot], words);
      continue;
    }
    for (const int* p = matches.first; p != matches.last; ++p) {
      const std::size_t bit = bit_of(pass, *p);
      scratch[bit / kWordBits] |= Word{1} << (bit % kWordBits);
    }
    run_row(v, scratch, low, high, words);
    for (const int* p = matches.first; p != matches.last; ++p) scratch[bit_of(pass, *p) / kWordBits] = 0;
  }
  for (int s = 0; s < dense_used; ++s) dense_slot[dense_classes[s]] = -1;
  dense_used = 0;
}

inline bool bit_is_zero(const Word* v, std::size_t bit) {
  return ((v[bit / kWordBits] >> (bit % kWordBits)) & 1) == 0;
}

void ensure_vectors(std::size_t words) {
  if (words <= vector_words) return;
  std::free(vector_block);
  vector_block = nullptr;
  std::free(dense_block);
  dense_block = nullptr;
  vector_words = 0;
  vector_block = static_cast<Word*>(engine_alloc(3 * words * sizeof(Word)));
  dense_block = static_cast<Word*>(engine_alloc(kDenseSlots * words * sizeof(Word)));
  vector_words = words;
}

}  // namespace

SplitPoint lcs_split(const int* const kept_classes[2], const long long kept_count[2],
                     int class_limit, long long x_low, long long x_high, long long y_low,
                     long long y_high) {
  if (posting_start[0] == nullptr) build_postings(kept_classes, kept_count, class_limit);

  // P is the longer side, so that the rows are the fewer.
  const int p_side = x_high - x_low >= y_high - y_low ? 0 : 1;
  const long long p_low = p_side == 0 ? x_low : y_low;
  const long long p_high = p_side == 0 ? x_high : y_high;
  const long long q_low = p_side == 0 ? y_low : x_low;
  const long long q_high = p_side == 0 ? y_high : x_high;
  const int* q_classes = kept_classes[1 - p_side];
  auto point = [p_side](long long p, long long q) {
    return p_side == 0 ? SplitPoint{p, q} : SplitPoint{q, p};
  };

  if (q_high - q_low == 1) {
    // One line against many: it matches its first equal line, or nothing.
    const Matches matches = matches_in(p_side, q_classes[q_low], p_low, p_high);
    if (matches.first == matches.last) return point(p_high, q_low);
    return point(*matches.first, q_low);
  }

  const std::size_t n = static_cast<std::size_t>(p_high - p_low);
  const std::size_t words = (n + kWordBits - 1) / kWordBits;
  ensure_vectors(words);
  Word* forward = vector_block;
  Word* backward = vector_block + vector_words;
  Word* scratch = vector_block + 2 * vector_words;
  const long long q_middle = q_low + (q_high - q_low) / 2;
  run_pass({p_side, p_low, p_high, false, words}, q_classes, q_low, q_middle, forward, scratch);
  run_pass({p_side, p_low, p_high, true, words}, q_classes, q_middle, q_high, backward, scratch);

  // Forward count over P[0, i) plus backward count over P[i, n), at its largest.
  std::size_t backward_total = 0;
  for (std::size_t bit = 0; bit < n; ++bit) backward_total += bit_is_zero(backward, bit) ? 1 : 0;
  std::size_t forward_count = 0, backward_count = backward_total;
  std::size_t best = backward_total, best_i = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    if ((i & 0xFFFFF) == 0) poll_cancel();
    forward_count += bit_is_zero(forward, i - 1) ? 1 : 0;
    backward_count -= bit_is_zero(backward, n - i) ? 1 : 0;
    if (forward_count + backward_count > best) {
      best = forward_count + backward_count;
      best_i = i;
    }
  }
  return point(p_low + static_cast<long long>(best_i), q_middle);
}

void release_lcs_split() {
  for (int side = 0; side < 2; ++side) {
    std::free(posting_start[side]);
    std::free(posting_line[side]);
    posting_start[side] = nullptr;
    posting_line[side] = nullptr;
  }
  std::free(dense_slot);
  dense_slot = nullptr;
  std::free(dense_block);
  dense_block = nullptr;
  std::free(vector_block);
  vector_block = nullptr;
  vector_words = 0;
  dense_used = 0;
}

}  // namespace engine
