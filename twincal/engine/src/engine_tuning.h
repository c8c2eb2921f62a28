#pragma once
// Settings of the engine that only its tests change.

namespace engine::tuning {

// Makes the n-th check of the cancel flag from now on (0 = the next one) act as a cancel,
// so that a test can abandon a run at every place that checks; -1 turns it off.
void set_checks_before_cancel(long long n);

// The number of search steps after which a heavily changed stretch goes to the
// bit-parallel split (also never before the square root of its area / 4096), and at most
// the bound inside stretches already split; -1 restores the default. Low values make
// small pairs take that way too. Stretches of 16 x bound x bound lines times lines or
// more, whose cost is not yet known, are bounded by a quickly found common subsequence.
void set_search_cost_bound(long long bound);

// Whether the bit-parallel split's rows of many matches use the processor's vector unit
// (the default where it has one) or one machine word at a time; both give the same
// bits. Returns whether this processor has the vector way at all.
bool set_vector_word_rows(bool on);

}  // namespace engine::tuning
