// The comparison of one pair: discarding lines that cannot match, the middle-snake search
// for a shortest edit script, sliding change runs to a canonical place, and collecting
// the marks into change records.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine_state.h"
#include "engine_tuning.h"
#include "lcs_split.h"

namespace engine {
namespace {

// Storage of the comparison stages; released by release_pair.
char* changed_block = nullptr;
char* changed[2] = {nullptr, nullptr};  // index -1 and line_count exist and stay 0
int* kept_classes[2] = {nullptr, nullptr};
std::size_t* kept_index[2] = {nullptr, nullptr};
std::size_t kept_count[2] = {0, 0};
int* reach_block = nullptr;
int* class_balance = nullptr;  // per class, zero between uses
int* class_where = nullptr;    // per class, scratch of changes_at_most
int* forward_reach = nullptr;  // indexed by diagonal x - y
int* backward_reach = nullptr;
ChangeRecord* changes = nullptr;
long long too_expensive = LLONG_MAX;

// Where the middle-snake search hands a stretch to the bit-parallel split. Its cost grows
// with the square of the edit distance, the split's with the stretch's area: once the
// search passes both the bound and the square root of (area / 4096), it has spent about
// as much as a sixteenth of a split's rows, and the split takes over. The bound keeps
// every pair of ordinary size on the search alone, so their scripts stay as they were;
// inside a stretch already split that way, a much lower bound applies.
constexpr long long kDefaultSearchCostBound = 4096;
constexpr long long kDefaultSplitStretchBound = 64;
constexpr long long kAreaPerCostSquared = 4096;
long long search_cost_bound = kDefaultSearchCostBound;
long long split_stretch_bound = kDefaultSplitStretchBound;

// A stretch of this area (lines times lines) or more whose cost is not known gets a bound
// on it from changes_at_most for the bit-parallel split: by default 2^28, where the split
// costs far more than finding the bound.
long long area_for_cost_bound() {
  return 16 * search_cost_bound * search_cost_bound;
}

// The lines of both sides that can match nothing on the other side (or belong to runs of
// very frequent lines) are flagged at once and kept out of the search.
void discard_unmatched_lines() {
  const int limit = files[0].class_limit;
  int* counts[2];
  counts[0] = static_cast<int*>(engine_zalloc(static_cast<std::size_t>(limit) * sizeof(int)));
  try {
    counts[1] = static_cast<int*>(engine_zalloc(static_cast<std::size_t>(limit) * sizeof(int)));
  } catch (...) {
    std::free(counts[0]);
    throw;
  }
  char* marks[2] = {nullptr, nullptr};
  try {
    for (int f = 0; f < 2; ++f) {
      for (std::size_t i = 0; i < files[f].line_count; ++i) ++counts[f][files[f].classes[i]];
    }
    for (int f = 0; f < 2; ++f)
      marks[f] = static_cast<char*>(engine_zalloc(files[f].line_count + 1));

    for (int f = 0; f < 2; ++f) {
      const FileText& file = files[f];
      const int* other_counts = counts[1 - f];
      long long many = 5;
      for (std::size_t t = file.line_count / 64; (t = t / 4) > 0;) many *= 2;
      for (std::size_t i = 0; i < file.line_count; ++i) {
        if ((i & 0xFFFF) == 0) poll_cancel();
        const int c = file.classes[i];
        if (c == 0) continue;
        const int matches = other_counts[c];
        if (matches == 0) {
          marks[f][i] = 1;
        } else if (matches > many) {
          marks[f][i] = 2;
        }
      }
    }

    for (int f = 0; f < 2; ++f) {
      char* m = marks[f];
      const std::size_t end = files[f].line_count;
      for (std::size_t i = 0; i < end; ++i) {
        if ((i & 0xFFFF) == 0) poll_cancel();
        if (m[i] == 2) {
          m[i] = 0;
          continue;
        }
        if (m[i] == 0) continue;
        // A run of discardable lines begins at i.
        std::size_t j = i;
        std::size_t provisional = 0;
        for (; j < end && m[j] != 0; ++j) {
          if (m[j] == 2) ++provisional;
        }
        while (j > i && m[j - 1] == 2) {
          m[--j] = 0;
          --provisional;
        }
        const std::size_t length = j - i;
        if (provisional * 4 > length) {
          // Mostly frequent lines: keep all of them.
          while (j > i) {
            if (m[--j] == 2) m[j] = 0;
          }
          continue;
        }
        std::size_t minimum = 1;
        for (std::size_t t = length / 4; (t = t / 4) > 0;) minimum *= 2;
        ++minimum;
        // Long sub-runs of provisionals are kept whole.
        std::size_t consecutive = 0;
        for (std::size_t k = 0; k < length; ++k) {
          if (m[i + k] != 2) {
            consecutive = 0;
          } else if (++consecutive == minimum) {
            k -= consecutive;  // back to the sub-run's start; the next steps reset it
          } else if (consecutive > minimum) {
            m[i + k] = 0;
          }
        }
        // Provisionals near either end of the run are kept, up to three discards in a row.
        consecutive = 0;
        for (std::size_t k = 0; k < length; ++k) {
          if (k >= 8 && m[i + k] == 1) break;
          if (m[i + k] == 2) {
            consecutive = 0;
            m[i + k] = 0;
          } else if (m[i + k] == 0) {
            consecutive = 0;
          } else {
            ++consecutive;
          }
          if (consecutive == 3) break;
        }
        i += length - 1;
        consecutive = 0;
        for (std::size_t k = 0; k < length; ++k) {
          if (k >= 8 && m[i - k] == 1) break;
          if (m[i - k] == 2) {
            consecutive = 0;
            m[i - k] = 0;
          } else if (m[i - k] == 0) {
            consecutive = 0;
          } else {
            ++consecutive;
          }
          if (consecutive == 3) break;
        }
      }
    }

    for (int f = 0; f < 2; ++f) {
      const std::size_t n = files[f].line_count;
      kept_classes[f] = static_cast<int*>(engine_alloc((n + 1) * sizeof(int)));
      kept_index[f] = static_cast<std::size_t*>(engine_alloc((n + 1) * sizeof(std::size_t)));
      std::size_t k = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (marks[f][i] != 0) {
          changed[f][i] = 1;
        } else {
          kept_classes[f][k] = files[f].classes[i];
          kept_index[f][k] = i;
          ++k;
        }
      }
      kept_count[f] = k;
    }
  } catch (...) {
    std::free(counts[0]);
    std::free(counts[1]);
    std::free(marks[0]);
    std::free(marks[1]);
    throw;
  }
  std::free(counts[0]);
  std::free(counts[1]);
  std::free(marks[0]);
  std::free(marks[1]);
}

struct MiddlePoint {
  long long x;  // the split: (x, x - diagonal)
  long long diagonal;
  long long cost;  // 0: the search gave up
};

// Searches from both corners at once until the paths overlap on a diagonal, or gives up
// after give_up steps.
MiddlePoint find_middle(long long x_low, long long x_high, long long y_low, long long y_high,
                        long long give_up) {
  const int* xv = kept_classes[0];
  const int* yv = kept_classes[1];
  int* fd = forward_reach;
  int* bd = backward_reach;
  const long long d_min = x_low - y_high, d_max = x_high - y_low;
  const long long f_mid = x_low - y_low, b_mid = x_high - y_high;
  long long f_min = f_mid, f_max = f_mid, b_min = b_mid, b_max = b_mid;
  const bool odd = ((f_mid - b_mid) & 1) != 0;
  fd[f_mid] = static_cast<int>(x_low);
  bd[b_mid] = static_cast<int>(x_high);

  for (long long c = 1;; ++c) {
    poll_cancel();
    if (c > give_up) return {0, 0, 0};
    bool big_snake = false;

    if (f_min > d_min) {
      fd[--f_min - 1] = -1;
    } else {
      ++f_min;
    }
    if (f_max < d_max) {
      fd[++f_max + 1] = -1;
    } else {
      --f_max;
    }
    for (long long d = f_max; d >= f_min; d -= 2) {
      const long long lo = fd[d - 1], hi = fd[d + 1];
      long long x = lo >= hi ? lo + 1 : hi;
      const long long start = x;
      long long y = x - d;
      while (x < x_high && y < y_high && xv[x] == yv[y]) {
        ++x;
        ++y;
      }
      if (x - start > 20) big_snake = true;
      fd[d] = static_cast<int>(x);
      if (odd && b_min <= d && d <= b_max && bd[d] <= x) return {bd[d], d, 2 * c - 1};
    }

    if (b_min > d_min) {
      bd[--b_min - 1] = INT_MAX;
    } else {
      ++b_min;
    }
    if (b_max < d_max) {
      bd[++b_max + 1] = INT_MAX;
    } else {
      --b_max;
    }
    for (long long d = b_max; d >= b_min; d -= 2) {
      const long long lo = bd[d - 1], hi = bd[d + 1];
      long long x = lo < hi ? lo : hi - 1;
      const long long start = x;
      long long y = x - d;
      while (x > x_low && y > y_low && xv[x - 1] == yv[y - 1]) {
        --x;
        --y;
      }
      if (start - x > 20) big_snake = true;
      bd[d] = static_cast<int>(x);
      if (!odd && f_min <= d && d <= f_max && x <= fd[d]) return {x, d, 2 * c};
    }

    if (!options.speed_heuristic) continue;

    // With -H: a long enough snake far enough along one search ends it early.
    if (c > 200 && big_snake) {
      long long best = 0, best_d = 0;
      for (long long d = f_max; d >= f_min; d -= 2) {
        const long long dd = d - f_mid;
        const long long x = fd[d];
        const long long y = x - d;
        const long long v = (x - x_low) * 2 - dd;
        // A reach may lie one step outside the box; such a point is no split.
        if (x > x_high || y > y_high) continue;
        if (v > 12 * (c + (dd < 0 ? -dd : dd)) && v > best && x - x_low > 20 && y - y_low > 20) {
          bool run = true;
          for (int k = 1; k <= 20 && run; ++k) run = xv[x - k] == yv[y - k];
          if (run) {
            best = v;
            best_d = d;
          }
        }
      }
      if (best > 0) return {fd[best_d], best_d, 2 * c - 1};

      best = 0;
      for (long long d = b_max; d >= b_min; d -= 2) {
        const long long dd = d - b_mid;
        const long long x = bd[d];
        const long long y = x - d;
        const long long v = (x_high - x) * 2 + dd;
        if (x < x_low || y < y_low) continue;
        if (v > 12 * (c + (dd < 0 ? -dd : dd)) && v > best && x_high - x > 20 && y_high - y > 20) {
          bool run = true;
          for (int k = 0; k < 20 && run; ++k) run = xv[x + k] == yv[y + k];
          if (run) {
            best = v;
            best_d = d;
          }
        }
      }
      if (best > 0) return {bd[best_d], best_d, 2 * c - 1};
    }

    // With -H, a search that grows too costly ends at the furthest point either search
    // has reached, so that the run time stays near linear.
    if (c >= too_expensive) {
      long long f_best_sum = -1, f_best_x = x_low;
      for (long long d = f_max; d >= f_min; d -= 2) {
        long long x = fd[d] < x_high ? fd[d] : x_high;
        long long y = x - d;
        if (y > y_high) {
          x = y_high + d;
          y = y_high;
        }
        if (x + y > f_best_sum) {
          f_best_sum = x + y;
          f_best_x = x;
        }
      }
      long long b_best_sum = LLONG_MAX, b_best_x = x_high;
      for (long long d = b_max; d >= b_min; d -= 2) {
        long long x = bd[d] > x_low ? bd[d] : x_low;
        long long y = x - d;
        if (y < y_low) {
          x = y_low + d;
          y = y_low;
        }
        if (x + y < b_best_sum) {
          b_best_sum = x + y;
          b_best_x = x;
        }
      }
      if ((x_high + y_high) - b_best_sum < f_best_sum - (x_low + y_low)) {
        return {f_best_x, f_best_x - (f_best_sum - f_best_x), 2 * c - 1};
      }
      return {b_best_x, b_best_x - (b_best_sum - b_best_x), 2 * c - 1};
    }
  }
}

void flag_range(int side, long long low, long long high) {
  for (long long k = low; k < high; ++k) changed[side][kept_index[side][k]] = 1;
}

long long square_root(long long n) {
  long long r = 0;
  for (long long bit = 1LL << 31; bit != 0; bit >>= 1) {
    if ((r + bit) <= n / (r + bit)) r += bit;
  }
  return r;
}

// The fewest changes a stretch can need: every line of a class that the other side has
// fewer of must go. The search cannot end at a lower cost.
long long class_surplus(long long x_low, long long x_high, long long y_low, long long y_high) {
  const int* xv = kept_classes[0];
  const int* yv = kept_classes[1];
  for (long long i = x_low; i < x_high; ++i) ++class_balance[xv[i]];
  for (long long j = y_low; j < y_high; ++j) --class_balance[yv[j]];
  long long surplus = 0;
  for (long long i = x_low; i < x_high; ++i) {
    surplus += std::abs(class_balance[xv[i]]);
    class_balance[xv[i]] = 0;
  }
  for (long long j = y_low; j < y_high; ++j) {
    surplus += std::abs(class_balance[yv[j]]);
    class_balance[yv[j]] = 0;
  }
  poll_cancel();
  return surplus;
}

// A number of changes the stretch needs at most, from a common subsequence built quickly:
// the lines that occur once on each side, in the longest chain that rises on both sides,
// each grown along its diagonal while the lines agree, up to the run before it.
long long changes_at_most(long long x_low, long long x_high, long long y_low, long long y_high) {
  const int* xv = kept_classes[0];
  const int* yv = kept_classes[1];
  // Occurrences: class_balance counts side 0's, class_where side 1's (and then holds the
  // line of a class that occurs once on each side).
  for (long long i = x_low; i < x_high; ++i) ++class_balance[xv[i]];
  for (long long j = y_low; j < y_high; ++j) ++class_where[yv[j]];
  for (long long j = y_low; j < y_high; ++j) {
    const int c = yv[j];
    if (class_balance[c] == 1 && class_where[c] == 1) class_where[c] = -2 - static_cast<int>(j);
  }
  std::vector<std::pair<int, int>> pairs;  // (x, y), increasing x
  for (long long i = x_low; i < x_high; ++i) {
    const int c = xv[i];
    if (class_where[c] <= -2) pairs.emplace_back(static_cast<int>(i), -2 - class_where[c]);
  }
  for (long long i = x_low; i < x_high; ++i) class_balance[xv[i]] = 0;
  for (long long j = y_low; j < y_high; ++j) class_where[yv[j]] = 0;
  poll_cancel();

  // The longest chain with rising y: tails[k] ends the best chain of k + 1 pairs.
  std::vector<int> tails, before(pairs.size(), -1);
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), pairs[p].second,
                                     [&](int t, int y) { return pairs[t].second < y; });
    if (at != tails.begin()) before[p] = at[-1];
    if (at == tails.end()) {
      tails.push_back(static_cast<int>(p));
    } else {
      *at = static_cast<int>(p);
    }
  }
  std::vector<int> chain;
  for (int p = tails.empty() ? -1 : tails.back(); p >= 0; p = before[p]) chain.push_back(p);
  std::reverse(chain.begin(), chain.end());

  long long common = 0, x_end = x_low, y_end = y_low;
  for (const int p : chain) {
    long long x = pairs[p].first, y = pairs[p].second;
    if (x < x_end || y < y_end) continue;  // inside the run grown before it
    while (x > x_end && y > y_end && xv[x - 1] == yv[y - 1]) {
      --x;
      --y;
    }
    long long xe = pairs[p].first, ye = pairs[p].second;
    while (xe < x_high && ye < y_high && xv[xe] == yv[ye]) {
      ++xe;
      ++ye;
    }
    common += xe - x;
    x_end = xe;
    y_end = ye;
  }
  poll_cancel();
  return (x_high - x_low) + (y_high - y_low) - 2 * common;
}

// `split` tells that the stretch lies inside one the bit-parallel split already took;
// `cost` is its number of changes when the split has measured it, else -1.
void split_compare(long long x_low, long long x_high, long long y_low, long long y_high, bool split,
                   long long cost) {
  const int* xv = kept_classes[0];
  const int* yv = kept_classes[1];
  for (;;) {
    while (x_low < x_high && y_low < y_high && xv[x_low] == yv[y_low]) {
      ++x_low;
      ++y_low;
    }
    while (x_high > x_low && y_high > y_low && xv[x_high - 1] == yv[y_high - 1]) {
      --x_high;
      --y_high;
    }
    if (x_low == x_high) {
      flag_range(1, y_low, y_high);
      return;
    }
    if (y_low == y_high) {
      flag_range(0, x_low, x_high);
      return;
    }
    // The speed heuristic has its own way of ending costly searches.
    long long give_up = LLONG_MAX;
    if (!options.speed_heuristic) {
      const long long root = square_root((x_high - x_low) * (y_high - y_low) / kAreaPerCostSquared);
      give_up = std::max(split ? split_stretch_bound : search_cost_bound, root);
    }
    // A search that ends at cost D takes (D + 1) / 2 steps: where the stretch's cost, or
    // the least it can be, shows that the search would give up, the split starts at once
    // (with the same result as after the search).
    const int* const classes[2] = {kept_classes[0], kept_classes[1]};
    const long long counts[2] = {static_cast<long long>(kept_count[0]),
                                 static_cast<long long>(kept_count[1])};
    bool hopeless = false;
    MiddlePoint middle{0, 0, 0};
    if (give_up != LLONG_MAX) {
      const long long most = 2 * give_up + 2;
      const long long n = x_high - x_low, m = y_high - y_low;
      if (cost >= 0) {
        hopeless = cost > most;
      } else if (n + m > most) {
        hopeless = class_surplus(x_low, x_high, y_low, y_high) > most;
        // A search that has not ended after an eighth of its steps: the rows of the split
        // inside the band of a cost of `most` tell, at a small part of the search's own
        // cost, whether it would end at all (the count is the true one if it would).
        const long long band_words = std::min(std::max(n, m), most) / 64 + 2;
        if (!hopeless && std::min(n, m) * band_words <= give_up * give_up) {
          middle = find_middle(x_low, x_high, y_low, y_high, give_up / 8);
          if (middle.cost == 0) {
            const long long common = lcs_length_in_band(classes, counts, files[0].class_limit,
                                                        x_low, x_high, y_low, y_high, most);
            hopeless = n + m - 2 * common > most;
          }
        }
      }
    }
    if (!hopeless && middle.cost == 0) middle = find_middle(x_low, x_high, y_low, y_high, give_up);
    long long x_split, y_split, cost_before = -1, cost_after = -1;
    if (middle.cost == 0) {
      const SplitPoint point =
          lcs_split(classes, counts, files[0].class_limit, x_low, x_high, y_low, y_high,
                    cost >= 0 || (x_high - x_low) * (y_high - y_low) < area_for_cost_bound()
                        ? cost
                        : changes_at_most(x_low, x_high, y_low, y_high));
      x_split = point.x;
      y_split = point.y;
      cost_before = (x_split - x_low) + (y_split - y_low) - 2 * point.common_before;
      cost_after = (x_high - x_split) + (y_high - y_split) - 2 * point.common_after;
      split = true;
    } else {
      if (middle.cost == 1) std::abort();  // both ranges are non-empty and differ at both ends
      x_split = middle.x;
      y_split = middle.x - middle.diagonal;
    }
    split_compare(x_low, x_split, y_low, y_split, split, cost_before);
    x_low = x_split;
    y_low = y_split;
    cost = cost_after;
  }
}

// Pushes every run of changes toward the end of the file while its first line equals the
// line after it, never so far that it touches a run that ended just before it.
void slide_change_runs() {
  for (int f = 0; f < 2; ++f) {
    char* mine = changed[f];
    const char* other = changed[1 - f];
    const int* classes = files[f].classes;
    const std::size_t n = files[f].line_count;
    std::size_t i = 0, j = 0;
    long long preceding = -1, other_preceding = -1;
    for (std::size_t runs = 0;; ++runs) {
      if ((runs & 0xFFF) == 0) poll_cancel();
      while (i < n && mine[i] == 0) {
        while (other[j] != 0) other_preceding = static_cast<long long>(++j);
        ++j;
        ++i;
      }
      if (i == n) break;
      std::size_t start = i;
      const std::size_t other_start = j;
      for (;;) {
        while (i < n && mine[i] != 0) ++i;
        const std::size_t end = i;
        if (end < n && classes[start] == classes[end] && other[j] == 0 &&
            static_cast<long long>(start) != preceding &&
            static_cast<long long>(other_start) != other_preceding) {
          mine[end] = 1;
          mine[start] = 0;
          ++start;
          i = end + 1;
          ++j;
        } else {
          break;
        }
      }
      preceding = static_cast<long long>(i);
      other_preceding = static_cast<long long>(j);
    }
  }
}

inline bool is_changed(int side, long long i) {
  return i >= 0 && changed[side][i] != 0;
}

ChangeRecord* collect_changes() {
  ChangeRecord* list = nullptr;
  long long i0 = static_cast<long long>(files[0].line_count);
  long long i1 = static_cast<long long>(files[1].line_count);
  for (long long steps = 0; i0 >= 0 || i1 >= 0; ++steps) {
    if ((steps & 0xFFFF) == 0) poll_cancel();
    if (is_changed(0, i0 - 1) || is_changed(1, i1 - 1)) {
      const long long end0 = i0, end1 = i1;
      while (is_changed(0, i0 - 1)) --i0;
      while (is_changed(1, i1 - 1)) --i1;
      auto* record = static_cast<ChangeRecord*>(engine_alloc(sizeof(ChangeRecord)));
      *record = ChangeRecord{};
      record->next = list;
      record->line0 = static_cast<std::size_t>(i0);
      record->line1 = static_cast<std::size_t>(i1);
      record->deleted = static_cast<std::size_t>(end0 - i0);
      record->inserted = static_cast<std::size_t>(end1 - i1);
      list = record;
      changes = list;
    }
    --i0;
    --i1;
  }
  return list;
}

int compare_pair_texts(int depth) {
  const ReadResult read = read_texts();
  if (read == READ_TROUBLE) return 2;
  if (read == READ_BINARY) return binary_files_differ() ? 1 : 0;

  const std::size_t n0 = files[0].line_count, n1 = files[1].line_count;
  changed_block = static_cast<char*>(engine_zalloc(n0 + n1 + 4));
  changed[0] = changed_block + 1;
  changed[1] = changed_block + n0 + 3;

  if (n0 + n1 != 0) discard_unmatched_lines();

  const long long k0 = static_cast<long long>(kept_count[0]);
  const long long k1 = static_cast<long long>(kept_count[1]);
  if (k0 + k1 + 3 > INT_MAX) {
    show_error("Not enough memory");
    throw StorageExhausted{};
  }
  const std::size_t diagonals = static_cast<std::size_t>(k0 + k1 + 3);
  reach_block = static_cast<int*>(engine_alloc(2 * diagonals * sizeof(int)));
  forward_reach = reach_block + k1 + 1;
  backward_reach = reach_block + diagonals + k1 + 1;
  too_expensive = LLONG_MAX;
  if (options.speed_heuristic) {
    // About the square root of the number of diagonals, and never below 256.
    too_expensive = 1;
    for (long long n = k0 + k1 + 3; n != 0; n >>= 2) too_expensive <<= 1;
    if (too_expensive < 256) too_expensive = 256;
  }
  class_balance = static_cast<int*>(
      engine_zalloc(static_cast<std::size_t>(files[0].class_limit) * sizeof(int)));
  class_where = static_cast<int*>(
      engine_zalloc(static_cast<std::size_t>(files[0].class_limit) * sizeof(int)));
  split_compare(0, k0, 0, k1, false, -1);
  std::free(reach_block);
  reach_block = nullptr;

  slide_change_runs();
  ChangeRecord* list = collect_changes();

  if (list != nullptr || !options.suppress_if_no_difference) {
    output.name0 = files[0].name.c_str();
    output.name1 = files[1].name.c_str();
    output.depth = depth;
    write_hunks(list);
    close_output();
  }

  int result = 0;
  if (options.ignore_blank_lines || !options.ignore_patterns.empty()) {
    for (const ChangeRecord* r = list; r != nullptr; r = r->next) {
      if (hunk_not_ignorable(*r)) {
        result = 1;
        break;
      }
    }
  } else {
    result = list != nullptr ? 1 : 0;
  }
  return result;
}

}  // namespace

void tuning::set_search_cost_bound(long long bound) {
  search_cost_bound = bound < 0 ? kDefaultSearchCostBound : bound;
  split_stretch_bound = std::min(kDefaultSplitStretchBound, search_cost_bound);
}

int compare_texts(int depth) {
  int result;
  try {
    result = compare_pair_texts(depth);
  } catch (...) {
    release_pair();
    throw;
  }
  release_pair();
  return result;
}

void release_pair() {
  std::free(changed_block);
  changed_block = nullptr;
  changed[0] = changed[1] = nullptr;
  for (int f = 0; f < 2; ++f) {
    std::free(kept_classes[f]);
    std::free(kept_index[f]);
    kept_classes[f] = nullptr;
    kept_index[f] = nullptr;
    kept_count[f] = 0;
  }
  std::free(reach_block);
  reach_block = nullptr;
  forward_reach = backward_reach = nullptr;
  std::free(class_balance);
  class_balance = nullptr;
  std::free(class_where);
  class_where = nullptr;
  release_lcs_split();
  while (changes != nullptr) {
    ChangeRecord* next = changes->next;
    std::free(changes);
    changes = next;
  }
  if (!files[1].shares_buffer) std::free(files[1].buffer);
  std::free(files[0].buffer);
  for (FileText& file : files) {
    std::free(file.line_starts);
    std::free(file.classes);
    file.buffer = nullptr;
    file.line_starts = nullptr;
    file.classes = nullptr;
  }
}

}  // namespace engine
