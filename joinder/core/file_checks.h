#pragma once
// Whether a file exists and could be opened for writing (or reading) by us alone, asked
// before the join. Each opens and closes at once; neither ever blocks.

#include <filesystem>

namespace joinder {

// An existing regular file that opens for writing and that no other program holds.
bool can_open_for_writing(const std::filesystem::path& name);
// An existing regular file that opens for reading and that no other program holds
// exclusively.
bool can_open_for_reading(const std::filesystem::path& name);
// Something exists under the name (links followed) that is not a regular file: a folder,
// a FIFO, a device. Opening a FIFO for writing would wait for a reader for ever.
bool exists_but_not_regular(const std::filesystem::path& name);

}  // namespace joinder
