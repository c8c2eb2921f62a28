#pragma once
// Folders the host makes for the files it writes (setup's copies, the desktop
// integration's entries), recorded in a small file so that they can be taken away again
// once they are empty, and only those: a folder that existed before is never the host's.

#include <filesystem>
#include <system_error>
#include <vector>

namespace plat::shell {

// Creates `dir` and the folders above it that are missing (mode 0700), adding to `made`,
// outermost first, each one this call created itself (one another program makes meanwhile
// is not ours).
bool make_folders(const std::filesystem::path& dir, std::vector<std::filesystem::path>& made,
                  std::error_code& error);

// The folders a record names, one per line in the key file's escaping ("\n" for a line
// break in a name, "\\" for a backslash); none when there is no record.
std::vector<std::filesystem::path> read_folder_record(const std::filesystem::path& record);
// Writes the record with each folder once; an empty list removes the record.
bool write_folder_record(const std::filesystem::path& record,
                         const std::vector<std::filesystem::path>& folders, std::error_code& error);

}  // namespace plat::shell
