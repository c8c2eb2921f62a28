#pragma once
// The bit-parallel search for heavily changed stretches: where the middle-snake search
// would cost more than a table of the whole stretch, a longest common subsequence is
// found over the line classes 64 cells per machine word, and the stretch is split where
// an optimal path crosses its middle (Hirschberg's way), so memory stays linear.

namespace engine {

struct SplitPoint {
  long long x;              // the split: the stretch goes on as (x_low, x, y_low, y) and
  long long y;              // (x, x_high, y, y_high), both with a minimal edit script between them
  long long common_before;  // the longest common subsequence of the first part
  long long common_after;   // and of the second
};

// Over kept_classes[0][x_low, x_high) and kept_classes[1][y_low, y_high), both non-empty
// and differing at both ends. The point is strictly inside in the sense that both parts
// are smaller than the whole. `cost`, the stretch's number of changes when known (else
// -1), confines the search to the diagonals an optimal path can use.
SplitPoint lcs_split(const int* const kept_classes[2], const long long kept_count[2],
                     int class_limit, long long x_low, long long x_high, long long y_low,
                     long long y_high, long long cost);

// The longest common subsequence of the same kind of stretch, counting only matches on
// the diagonals a path of at most `cost` changes can use: the true length whenever the
// stretch needs at most `cost` changes, and never more than it.
long long lcs_length_in_band(const int* const kept_classes[2], const long long kept_count[2],
                             int class_limit, long long x_low, long long x_high, long long y_low,
                             long long y_high, long long cost);

// Frees the storage of lcs_split and lcs_length_in_band (kept between calls for one pair).
void release_lcs_split();

}  // namespace engine
