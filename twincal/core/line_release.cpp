#include "twincal/core/line_release.h"

#include <system_error>
#include <thread>
#include <utility>

namespace twincal {

void release_lines(std::vector<std::string>&& lines) {
  constexpr std::size_t kLargeFile = 50000;
  std::vector<std::string> doomed = std::move(lines);
  if (doomed.size() < kLargeFile) return;
  try {
    std::thread([held = std::move(doomed)]() mutable { held = {}; }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: they are freed here after all.
  }
}

}  // namespace twincal
