#pragma once
// Settings of the engine that only its tests change.

namespace engine::tuning {

// Makes the n-th check of the cancel flag from now on (0 = the next one) act as a cancel,
// so that a test can abandon a run at every place that checks; -1 turns it off.
void set_checks_before_cancel(long long n);

}  // namespace engine::tuning
