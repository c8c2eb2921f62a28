#pragma once
// Opening an input that must be a regular file, without blocking on a FIFO.

#include <string>
#include <system_error>

namespace twincal {

// A descriptor open for reading, or -1 with `error` set.
int open_regular_for_reading(const std::string& path, std::error_code& error);

}  // namespace twincal
