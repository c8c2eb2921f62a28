#include "kill_harness.h"

#include <csignal>
#include <ctime>

#include <sys/wait.h>
#include <unistd.h>

namespace plat::testkit {

KillResult run_and_kill(const std::function<void()>& work, std::chrono::microseconds longest,
                        std::mt19937& random) {
  int ready[2];
  if (::pipe(ready) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return {};
  }
  if (child == 0) {
    ::close(ready[0]);
    (void)!::write(ready[1], "r", 1);
    ::close(ready[1]);
    work();
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  while (::read(ready[0], &byte, 1) < 0) {
  }
  ::close(ready[0]);
  // The random delay picks the kill point; nothing is asserted about time.
  std::uniform_int_distribution<long long> pick(0, longest.count());
  const long long micros = pick(random);
  timespec delay{static_cast<time_t>(micros / 1'000'000),
                 static_cast<long>(micros % 1'000'000) * 1000};
  while (::nanosleep(&delay, &delay) != 0) {
  }
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  KillResult result;
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace plat::testkit
