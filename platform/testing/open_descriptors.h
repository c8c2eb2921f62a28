#pragma once
// How many descriptors this process holds open, to show that a path of the code under test
// closes every descriptor it opened: compare the count before and after.

#include <cstddef>
#include <filesystem>
#include <iterator>

namespace plat::testkit {

// The entries of /proc/self/fd; the one the listing itself holds open is counted on every
// call alike.
inline std::size_t open_descriptor_count() {
  const std::filesystem::directory_iterator entries("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

}  // namespace plat::testkit
