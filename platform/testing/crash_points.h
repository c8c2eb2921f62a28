#pragma once
// Ending a writer at each of its steps in turn, to show that what it writes survives a
// crash at any of them: the write runs in a forked child that ends right after its n-th
// step (plat::ScopedCrashAfterStep), for n = 1, 2, ... until a child finishes its write
// before step n comes.
//
//   const int steps = plat::testkit::crash_at_every_step(
//       [&] { put_the_old_file_back(); },
//       [&] { return save(); },
//       [&](int step) { ... the file is the old or the new one ... });
//   EXPECT_GT(steps, 5);

#include <functional>

namespace plat::testkit {

enum class StepRun {
  Crashed,   // the child ended right after the step asked for
  Finished,  // the work returned true before that step came
  Failed,    // the work returned false, or the child ended some other way
};

// `work` runs in the child only; the child never returns into the test.
StepRun run_until_step(const std::function<bool()>& work, int step);

// For step 1, 2, ...: `prepare` here, `work` in a child ended at that step, `check(step)`
// here. Stops when the work finishes (after checking that run too, with step 0) or fails,
// or after `most` steps. Returns the number of steps that ended the work, -1 when the work
// failed (which is also reported as a test failure).
int crash_at_every_step(const std::function<void()>& prepare, const std::function<bool()>& work,
                        const std::function<void(int step)>& check, int most = 500);

}  // namespace plat::testkit
