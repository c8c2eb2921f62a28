#include "without_root.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::testkit {

std::optional<int> run_without_root(const std::function<int()>& work) {
  if (::geteuid() != 0) return work();
  constexpr int kCannotSwitch = 99;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    constexpr uid_t nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
      ::_exit(kCannotSwitch);
    }
    ::_exit(work());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) == kCannotSwitch) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace plat::testkit
