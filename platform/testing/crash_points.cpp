#include "crash_points.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "plat/replacement_file.h"

namespace plat::testkit {

StepRun run_until_step(const std::function<bool()>& work, int step) {
  const pid_t child = ::fork();
  if (child < 0) return StepRun::Failed;
  if (child == 0) {
    const plat::ScopedCrashAfterStep crash(step);
    const bool done = work();
    ::_exit(done ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (!WIFEXITED(status)) return StepRun::Failed;
  if (WEXITSTATUS(status) == plat::kCrashExitStatus) return StepRun::Crashed;
  return WEXITSTATUS(status) == 0 ? StepRun::Finished : StepRun::Failed;
}

int crash_at_every_step(const std::function<void()>& prepare, const std::function<bool()>& work,
                        const std::function<void(int step)>& check, int most) {
  for (int step = 1; step <= most; ++step) {
    prepare();
    const StepRun run = run_until_step(work, step);
    if (run == StepRun::Failed) {
      ADD_FAILURE() << "the write failed on its own, ended at step " << step;
      return -1;
    }
    check(run == StepRun::Finished ? 0 : step);
    if (run == StepRun::Finished) return step - 1;
  }
  ADD_FAILURE() << "the write still had steps after " << most;
  return most;
}

}  // namespace plat::testkit
