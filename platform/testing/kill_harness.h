#pragma once
// Killing a piece of work at a random moment, to show that what it writes survives a
// crash: the work runs in a forked child, which says when it has started; the parent then
// waits a random time up to `longest` and sends SIGKILL.
//
//   std::mt19937 random(7);
//   for (int run = 0; run < 30; ++run) {
//     auto result = plat::testkit::run_and_kill([&] { save_for_ever(); }, 20ms, random);
//     ... the file is the old or the new one, nothing else is in the folder ...
//   }

#include <chrono>
#include <functional>
#include <random>

namespace plat::testkit {

struct KillResult {
  bool killed = false;    // SIGKILL ended the child
  bool finished = false;  // the work returned before the kill (the child exited 0)
};

// `work` runs in the child only; the child never returns into the test. Nothing of the
// parent's test state reaches the child's output.
KillResult run_and_kill(const std::function<void()>& work, std::chrono::microseconds longest,
                        std::mt19937& random);

}  // namespace plat::testkit
