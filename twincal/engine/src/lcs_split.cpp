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
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine_state.h"
#include "engine_tuning.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ENGINE_WORD_ROWS_AVX512 1
#endif

namespace engine {
namespace {

using Word = std::uint64_t;
__extension__ typedef unsigned __int128 WordPair;  // a word's sum with its carry
constexpr std::size_t kWordBits = 64;

// Classes with many lines in P get a full mask, built once per pass instead of setting
// and clearing their bits at every row.
constexpr int kDenseSlots = 128;

// Storage for the pair, built on first use and kept for every later split.
int* posting_start[2] = {nullptr, nullptr};  // per class: first entry in posting_line
int* posting_line[2] = {nullptr, nullptr};   // kept lines grouped by class, increasing
int* dense_slot = nullptr;                   // per class: its full mask in this pass
Word* dense_block = nullptr;                 // kDenseSlots masks of vector_words words
Word* vector_block = nullptr;                // both vectors with summaries, and a scratch
std::size_t vector_words = 0;
int dense_used = 0;
int dense_classes[kDenseSlots];
std::size_t dense_low[kDenseSlots];  // the words of a full mask that are not zero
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

// A bit vector with a summary: bit w of `full` tells that word w is all ones. A match
// clears its bit and carries into the next zero bit above it, which it sets; the words
// of ones in between stay as they are, so the summary finds that zero at once. Rows over
// the whole width only mark the summary's groups of 64 words stale; a stale group is
// read again from its words when a carry passes it.
struct BitVector {
  Word* v;
  Word* full;
  unsigned char* stale;  // per group of kWordBits words
  std::size_t words;
};

void set_all_ones(const BitVector& bits) {
  const std::size_t groups = (bits.words + kWordBits - 1) / kWordBits;
  std::fill(bits.v, bits.v + bits.words, ~Word{0});
  std::fill(bits.full, bits.full + groups, ~Word{0});
  std::fill(bits.stale, bits.stale + groups, 0);
}

inline void note_word(const BitVector& bits, std::size_t w) {
  if (bits.stale[w / kWordBits] != 0) return;
  const Word bit = Word{1} << (w % kWordBits);
  if (bits.v[w] == ~Word{0}) {
    bits.full[w / kWordBits] |= bit;
  } else {
    bits.full[w / kWordBits] &= ~bit;
  }
}

inline Word group_summary(const BitVector& bits, std::size_t group) {
  if (bits.stale[group] != 0) {
    const std::size_t first = group * kWordBits;
    const std::size_t end = std::min(bits.words, first + kWordBits);
    Word full = ~Word{0};  // words past the end count as full
    for (std::size_t w = first; w < end; ++w) {
      if (bits.v[w] != ~Word{0}) full &= ~(Word{1} << (w - first));
    }
    bits.full[group] = full;
    bits.stale[group] = 0;
  }
  return bits.full[group];
}

// The first word in [from, limit) that is not all ones, or limit.
inline std::size_t next_open_word(const BitVector& bits, std::size_t from, std::size_t limit) {
  // A carry mostly comes to rest in one of the next few words: those are read directly,
  // before a summary that rows over the whole width may have left to be read again.
  for (const std::size_t near = std::min(limit, from + 4); from < near; ++from) {
    if (bits.v[from] != ~Word{0}) return from;
  }
  if (from >= limit) return limit;
  std::size_t group = from / kWordBits;
  Word open = ~group_summary(bits, group) & (~Word{0} << (from % kWordBits));
  const std::size_t last_group = (limit - 1) / kWordBits;
  while (open == 0) {
    if (++group > last_group) return limit;
    open = ~group_summary(bits, group);
  }
  const std::size_t w = group * kWordBits + static_cast<std::size_t>(std::countr_zero(open));
  return w < limit ? w : limit;
}

// x + (x & m) + carry, then or (x & ~m): one word of a row.
inline Word row_word(Word x, Word m, Word& carry) {
  const WordPair sum = static_cast<WordPair>(x) + static_cast<WordPair>(x & m) + carry;
  carry = static_cast<Word>(sum >> kWordBits);
  return static_cast<Word>(sum) | (x & ~m);
}

// A carry that leaves word `from` comes to rest in the next zero bit, or leaves the vector.
inline void carry_on(const BitVector& bits, std::size_t from) {
  const std::size_t w = next_open_word(bits, from, bits.words);
  if (w == bits.words) return;
  const Word x = bits.v[w];
  bits.v[w] = (x + 1) | x;
  note_word(bits, w);
}

// The words of a row, one at a time; returns the carry out of the last.
Word row_words_scalar(Word* v, const Word* m, std::size_t n, Word carry) {
  for (std::size_t w = 0; w < n; ++w) v[w] = row_word(v[w], m[w], carry);
  return carry;
}

#ifdef ENGINE_WORD_ROWS_AVX512
// Eight words at a time. Each lane adds (x & m) to x on its own; then the carries between
// the lanes: a lane whose sum overflowed hands one to the lane above, a lane whose sum is
// all ones passes an incoming one on. With G the overflowing lanes, P the all-ones lanes
// and C = (G << 1) | carry in, the lanes that receive a carry are ((C + P) ^ P), and bit 8
// of C + P is the carry out of the eight.
__attribute__((target("avx512f,avx512dq"))) Word row_words_avx512(Word* v, const Word* m,
                                                                  std::size_t n, Word carry) {
  const __m512i ones = _mm512_set1_epi64(-1);
  std::uint64_t c = carry;
  std::size_t w = 0;
  // Four vectors at a time, their carries worked out together in 32-bit masks (written
  // out, so that no build keeps the vectors in memory).
  for (; w + 32 <= n; w += 32) {
    const __m512i x0 = _mm512_loadu_si512(v + w);
    const __m512i x1 = _mm512_loadu_si512(v + w + 8);
    const __m512i x2 = _mm512_loadu_si512(v + w + 16);
    const __m512i x3 = _mm512_loadu_si512(v + w + 24);
    const __m512i m0 = _mm512_loadu_si512(m + w);
    const __m512i m1 = _mm512_loadu_si512(m + w + 8);
    const __m512i m2 = _mm512_loadu_si512(m + w + 16);
    const __m512i m3 = _mm512_loadu_si512(m + w + 24);
    __m512i s0 = _mm512_add_epi64(x0, _mm512_and_si512(x0, m0));
    __m512i s1 = _mm512_add_epi64(x1, _mm512_and_si512(x1, m1));
    __m512i s2 = _mm512_add_epi64(x2, _mm512_and_si512(x2, m2));
    __m512i s3 = _mm512_add_epi64(x3, _mm512_and_si512(x3, m3));
    const std::uint64_t generate =
        static_cast<std::uint64_t>(_mm512_cmplt_epu64_mask(s0, x0)) |
        static_cast<std::uint64_t>(_mm512_cmplt_epu64_mask(s1, x1)) << 8 |
        static_cast<std::uint64_t>(_mm512_cmplt_epu64_mask(s2, x2)) << 16 |
        static_cast<std::uint64_t>(_mm512_cmplt_epu64_mask(s3, x3)) << 24;
    const std::uint64_t propagate =
        static_cast<std::uint64_t>(_mm512_cmpeq_epi64_mask(s0, ones)) |
        static_cast<std::uint64_t>(_mm512_cmpeq_epi64_mask(s1, ones)) << 8 |
        static_cast<std::uint64_t>(_mm512_cmpeq_epi64_mask(s2, ones)) << 16 |
        static_cast<std::uint64_t>(_mm512_cmpeq_epi64_mask(s3, ones)) << 24;
    const std::uint64_t t = ((generate << 1) | c) + propagate;
    c = t >> 32;
    const std::uint64_t receive = t ^ propagate;
    s0 = _mm512_mask_sub_epi64(s0, static_cast<__mmask8>(receive), s0, ones);
    s1 = _mm512_mask_sub_epi64(s1, static_cast<__mmask8>(receive >> 8), s1, ones);
    s2 = _mm512_mask_sub_epi64(s2, static_cast<__mmask8>(receive >> 16), s2, ones);
    s3 = _mm512_mask_sub_epi64(s3, static_cast<__mmask8>(receive >> 24), s3, ones);
    _mm512_storeu_si512(v + w, _mm512_ternarylogic_epi64(s0, x0, m0, 0xF4));
    _mm512_storeu_si512(v + w + 8, _mm512_ternarylogic_epi64(s1, x1, m1, 0xF4));
    _mm512_storeu_si512(v + w + 16, _mm512_ternarylogic_epi64(s2, x2, m2, 0xF4));
    _mm512_storeu_si512(v + w + 24, _mm512_ternarylogic_epi64(s3, x3, m3, 0xF4));
  }
  for (; w + 8 <= n; w += 8) {
    const __m512i x = _mm512_loadu_si512(v + w);
    const __m512i mask = _mm512_loadu_si512(m + w);
    __m512i sum = _mm512_add_epi64(x, _mm512_and_si512(x, mask));
    const std::uint64_t generate = _mm512_cmplt_epu64_mask(sum, x);
    const std::uint64_t propagate = _mm512_cmpeq_epi64_mask(sum, ones);
    const std::uint64_t t = ((generate << 1) | c) + propagate;
    c = t >> 8;
    sum = _mm512_mask_sub_epi64(sum, static_cast<__mmask8>(t ^ propagate), sum, ones);
    // sum | (x & ~mask)
    _mm512_storeu_si512(v + w, _mm512_ternarylogic_epi64(sum, x, mask, 0xF4));
  }
  return row_words_scalar(v + w, m + w, n - w, c);
}
#endif

using RowWords = Word (*)(Word*, const Word*, std::size_t, Word);

RowWords choose_row_words() {
#ifdef ENGINE_WORD_ROWS_AVX512
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")) {
    return row_words_avx512;
  }
#endif
  return row_words_scalar;
}

const RowWords kRowWordsBest = choose_row_words();
RowWords row_words = kRowWordsBest;

// A row whose mask covers words [low, high] in full.
void dense_row(const BitVector& bits, const Word* mask, std::size_t low, std::size_t high) {
  const Word carry = row_words(bits.v + low, mask + low, high - low + 1, 0);
  std::fill(bits.stale + low / kWordBits, bits.stale + high / kWordBits + 1, 1);
  if (carry != 0) carry_on(bits, high + 1);
}

// Where the stretch's cost D is known, every optimal path keeps to the diagonals
// (bit - row) in [band_low, band_high]: a path through (i, j) costs at least |i - j| to
// get there and |(n_P - i) - (n_Q - j)| from there on. Matches outside the band are left
// out of the rows. That only lowers counts of paths that leave the band, so the best
// total, and the split, stay those of an optimal path.
struct Pass {
  int p_side;  // the side held as bits
  long long p_low, p_high;
  bool backward;  // bits and rows read from the end
  std::size_t words;
  long long band_low, band_high;
};

inline std::size_t bit_of(const Pass& pass, long long line) {
  return static_cast<std::size_t>(pass.backward ? pass.p_high - 1 - line : line - pass.p_low);
}

// A row with few matches: only their words, and where a carry comes to rest.
void sparse_row(const Pass& pass, const BitVector& bits, const Matches& matches) {
  Word carry = 0;
  std::size_t next = 0;  // the lowest word a carry may still reach
  const std::ptrdiff_t count = matches.last - matches.first;
  for (std::ptrdiff_t k = 0; k < count;) {
    const int* line = pass.backward ? matches.last - 1 - k : matches.first + k;
    const std::size_t w = bit_of(pass, *line) / kWordBits;
    Word mask = 0;
    for (; k < count; ++k) {
      line = pass.backward ? matches.last - 1 - k : matches.first + k;
      const std::size_t bit = bit_of(pass, *line);
      if (bit / kWordBits != w) break;
      mask |= Word{1} << (bit % kWordBits);
    }
    if (carry != 0) {
      const std::size_t open = next_open_word(bits, next, w);
      if (open < w) {
        const Word x = bits.v[open];
        bits.v[open] = (x + 1) | x;
        note_word(bits, open);
        carry = 0;
      }
    }
    bits.v[w] = row_word(bits.v[w], mask, carry);
    note_word(bits, w);
    next = w + 1;
  }
  if (carry != 0) carry_on(bits, next);
}

// The dense slot of a row's class (made on its first row in the pass), or -1 when the
// class has too few lines in P for one or every slot is taken.
int slot_for(const Pass& pass, int line_class, const Matches& matches) {
  const std::size_t count = static_cast<std::size_t>(matches.last - matches.first);
  int slot = dense_slot[line_class];
  if (slot >= 0 || count * 6 < pass.words || count < 8 || dense_used == kDenseSlots) return slot;
  slot = dense_used++;
  dense_slot[line_class] = slot;
  dense_classes[slot] = line_class;
  Word* mask = dense_block + static_cast<std::size_t>(slot) * vector_words;
  std::fill(mask, mask + pass.words, Word{0});
  for (const int* p = matches.first; p != matches.last; ++p) {
    const std::size_t bit = bit_of(pass, *p);
    mask[bit / kWordBits] |= Word{1} << (bit % kWordBits);
  }
  const std::size_t a = bit_of(pass, *matches.first) / kWordBits;
  const std::size_t b = bit_of(pass, matches.last[-1]) / kWordBits;
  dense_low[slot] = std::min(a, b);
  dense_high[slot] = std::max(a, b);
  return slot;
}

// The matches of `matches` on bits [bit_low, bit_high].
Matches in_band(const Pass& pass, const Matches& matches, long long bit_low, long long bit_high) {
  const long long line_low = pass.backward ? pass.p_high - 1 - bit_high : pass.p_low + bit_low;
  const long long line_high = pass.backward ? pass.p_high - bit_low : pass.p_low + bit_high + 1;
  const int* first = std::lower_bound(matches.first, matches.last, line_low);
  return {first, std::lower_bound(first, matches.last, line_high)};
}

// The rows q_classes[from, to) (backward: from to - 1 down to from) into bits.
void run_pass(const Pass& pass, const int* q_classes, long long from, long long to,
              const BitVector& bits, Word* scratch) {
  const std::size_t words = pass.words;
  set_all_ones(bits);
  std::fill(scratch, scratch + words, Word{0});
  const long long rows = to - from;
  auto row_class = [&](long long k) { return q_classes[pass.backward ? to - 1 - k : from + k]; };
  auto matches_of = [&](long long k) {
    return matches_in(pass.p_side, row_class(k), pass.p_low, pass.p_high);
  };
  const long long last_bit = static_cast<long long>(pass.p_high - pass.p_low) - 1;
  // A full mask's row over its words inside the band.
  auto dense_in_band = [&](int slot, long long bit_low, long long bit_high) {
    const std::size_t low =
        std::max(dense_low[slot], static_cast<std::size_t>(bit_low) / kWordBits);
    const std::size_t high =
        std::min(dense_high[slot], static_cast<std::size_t>(bit_high) / kWordBits);
    if (low <= high) {
      dense_row(bits, dense_block + static_cast<std::size_t>(slot) * vector_words, low, high);
    }
  };
  for (long long k = 0; k < rows; ++k) {
    if ((k & 63) == 63) poll_cancel();
    const long long bit_low = std::max(0LL, k + pass.band_low);
    const long long bit_high = std::min(last_bit, k + pass.band_high);
    if (bit_low > bit_high) continue;
    if (const int slot = dense_slot[row_class(k)]; slot >= 0) {
      dense_in_band(slot, bit_low, bit_high);
      continue;
    }
    const Matches all = matches_of(k);
    if (all.first == all.last) continue;  // nothing to match: the row changes nothing
    const std::size_t count = static_cast<std::size_t>(all.last - all.first);
    const int slot = slot_for(pass, row_class(k), all);
    if (slot >= 0) {
      dense_in_band(slot, bit_low, bit_high);
      continue;
    }
    const Matches matches = in_band(pass, all, bit_low, bit_high);
    if (matches.first == matches.last) continue;
    if (count * 6 >= words && count >= 8) {
      // Every slot taken: the mask is built for this row alone.
      std::size_t low = words, high = 0;
      for (const int* p = matches.first; p != matches.last; ++p) {
        const std::size_t bit = bit_of(pass, *p);
        scratch[bit / kWordBits] |= Word{1} << (bit % kWordBits);
        low = std::min(low, bit / kWordBits);
        high = std::max(high, bit / kWordBits);
      }
      dense_row(bits, scratch, low, high);
      for (const int* p = matches.first; p != matches.last; ++p) {
        scratch[bit_of(pass, *p) / kWordBits] = 0;
      }
    } else {
      sparse_row(pass, bits, matches);
    }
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
  const std::size_t groups = words / kWordBits + 1;
  vector_block =
      static_cast<Word*>(engine_alloc((2 * (words + 2 * groups) + words) * sizeof(Word)));
  dense_block = static_cast<Word*>(engine_alloc(kDenseSlots * words * sizeof(Word)));
  vector_words = words;
}

}  // namespace

SplitPoint lcs_split(const int* const kept_classes[2], const long long kept_count[2],
                     int class_limit, long long x_low, long long x_high, long long y_low,
                     long long y_high, long long cost) {
  if (posting_start[0] == nullptr) build_postings(kept_classes, kept_count, class_limit);

  // P is the longer side, so that the rows are the fewer.
  const int p_side = x_high - x_low >= y_high - y_low ? 0 : 1;
  const long long p_low = p_side == 0 ? x_low : y_low;
  const long long p_high = p_side == 0 ? x_high : y_high;
  const long long q_low = p_side == 0 ? y_low : x_low;
  const long long q_high = p_side == 0 ? y_high : x_high;
  const int* q_classes = kept_classes[1 - p_side];
  auto point = [p_side](long long p, long long q, long long before, long long after) {
    return p_side == 0 ? SplitPoint{p, q, before, after} : SplitPoint{q, p, before, after};
  };

  if (q_high - q_low == 1) {
    // One line against many: it matches its first equal line, or nothing.
    const Matches matches = matches_in(p_side, q_classes[q_low], p_low, p_high);
    if (matches.first == matches.last) return point(p_high, q_low, 0, 0);
    return point(*matches.first, q_low, 0, 1);
  }

  const std::size_t n = static_cast<std::size_t>(p_high - p_low);
  const std::size_t words = (n + kWordBits - 1) / kWordBits;
  ensure_vectors(words);
  // Each vector: its words, its summary, its stale marks (a word per group, as bytes).
  const std::size_t groups = vector_words / kWordBits + 1;
  const std::size_t stride = vector_words + 2 * groups;
  auto vector_at = [&](std::size_t k) {
    Word* base = vector_block + k * stride;
    return BitVector{base, base + vector_words,
                     reinterpret_cast<unsigned char*>(base + vector_words + groups), words};
  };
  const BitVector forward_bits = vector_at(0);
  const BitVector backward_bits = vector_at(1);
  Word* scratch = vector_block + 2 * stride;
  const long long q_middle = q_low + (q_high - q_low) / 2;
  long long band_low = -(q_high - q_low), band_high = p_high - p_low;  // every diagonal
  if (cost >= 0) {
    const long long excess = (p_high - p_low) - (q_high - q_low);
    band_low = std::max(band_low, (excess - cost) / 2 - 1);
    band_high = std::min(band_high, (excess + cost) / 2 + 1);
  }
  run_pass({p_side, p_low, p_high, false, words, band_low, band_high}, q_classes, q_low, q_middle,
           forward_bits, scratch);
  run_pass({p_side, p_low, p_high, true, words, band_low, band_high}, q_classes, q_middle, q_high,
           backward_bits, scratch);
  const Word* forward = forward_bits.v;
  const Word* backward = backward_bits.v;

  // Forward count over P[0, i) plus backward count over P[i, n), at its largest.
  std::size_t backward_total = 0;
  for (std::size_t bit = 0; bit < n; ++bit) backward_total += bit_is_zero(backward, bit) ? 1 : 0;
  std::size_t forward_count = 0, backward_count = backward_total;
  std::size_t best = backward_total, best_i = 0, best_forward = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    if ((i & 0xFFFFF) == 0) poll_cancel();
    forward_count += bit_is_zero(forward, i - 1) ? 1 : 0;
    backward_count -= bit_is_zero(backward, n - i) ? 1 : 0;
    if (forward_count + backward_count > best) {
      best = forward_count + backward_count;
      best_i = i;
      best_forward = forward_count;
    }
  }
  return point(p_low + static_cast<long long>(best_i), q_middle,
               static_cast<long long>(best_forward), static_cast<long long>(best - best_forward));
}

bool tuning::set_vector_word_rows(bool on) {
  row_words = on ? kRowWordsBest : row_words_scalar;
  return kRowWordsBest != row_words_scalar;
}

long long lcs_length_in_band(const int* const kept_classes[2], const long long kept_count[2],
                             int class_limit, long long x_low, long long x_high, long long y_low,
                             long long y_high, long long cost) {
  if (posting_start[0] == nullptr) build_postings(kept_classes, kept_count, class_limit);
  const int p_side = x_high - x_low >= y_high - y_low ? 0 : 1;
  const long long p_low = p_side == 0 ? x_low : y_low;
  const long long p_high = p_side == 0 ? x_high : y_high;
  const long long q_low = p_side == 0 ? y_low : x_low;
  const long long q_high = p_side == 0 ? y_high : x_high;
  const std::size_t n = static_cast<std::size_t>(p_high - p_low);
  const std::size_t words = (n + kWordBits - 1) / kWordBits;
  ensure_vectors(words);
  const std::size_t groups = vector_words / kWordBits + 1;
  Word* base = vector_block;
  const BitVector bits{base, base + vector_words,
                       reinterpret_cast<unsigned char*>(base + vector_words + groups), words};
  Word* scratch = vector_block + 2 * (vector_words + 2 * groups);
  const long long excess = (p_high - p_low) - (q_high - q_low);
  const long long band_low = std::max(-(q_high - q_low), (excess - cost) / 2 - 1);
  const long long band_high = std::min(p_high - p_low, (excess + cost) / 2 + 1);
  run_pass({p_side, p_low, p_high, false, words, band_low, band_high}, kept_classes[1 - p_side],
           q_low, q_high, bits, scratch);
  long long length = 0;
  for (std::size_t w = 0; w < words; ++w) {
    Word zeros = ~bits.v[w];
    if (w + 1 == words && n % kWordBits != 0) zeros &= (Word{1} << (n % kWordBits)) - 1;
    length += std::popcount(zeros);
  }
  return length;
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
