#pragma once
// Running a piece of a test as a user that permission bits apply to. Root ignores them, and
// CI runs as root: there the work runs in a forked child as "nobody".

#include <functional>
#include <optional>

namespace plat::testkit {

// The work's result: here when this process is not root, else from a child running as
// "nobody" (the work's files must be reachable for others). nullopt when the child could
// not become "nobody".
std::optional<int> run_without_root(const std::function<int()>& work);

}  // namespace plat::testkit
