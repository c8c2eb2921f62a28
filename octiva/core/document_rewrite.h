#pragma once
// Writing a whole document into a file without ever leaving that file half written: the
// content goes into a temporary file ("oct" prefix) created exclusively in the target's
// folder, is synced, gets its permission bits and is renamed over the target. Until the
// rename the target is untouched; on any failure the temporary file is removed and the
// error is raised.

#include <optional>
#include <string>

#include <sys/types.h>

#include "octiva/core/file.h"
#include "plat/shared_file.h"

namespace octiva {

// Copies the content of `source` into `target` as above and returns the new file, opened read-write
// with deny-write sharing before the rename, so nobody can take it between the rename and the
// re-open. `mode` gives the permission bits of the new file. Raises CFileException naming `target`.
class CPieceFile;
plat::SharedFile replace_with_document(CPieceFile& source, const std::string& target, mode_t mode);

// The permission bits a file has now, or nullopt when it does not exist.
std::optional<mode_t> file_mode(const std::string& path);
// The bits a newly created file gets under the process's umask (0666 masked).
mode_t new_file_mode();

}  // namespace octiva
