#pragma once
// Letting go of a file's lines without keeping the window waiting.

#include <string>
#include <vector>

namespace twincal {

// Frees the lines; a large file's on a thread of its own (freeing 200,000 strings takes
// several milliseconds the window need not wait for).
void release_lines(std::vector<std::string>&& lines);

}  // namespace twincal
