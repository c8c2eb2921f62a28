#pragma once
// Writing a whole document into a file without ever leaving that file half written: the
// content goes into the platform's replacement file in the target's folder (unnamed until
// it is complete and synced), which then gets its permission bits and is renamed over the
// target. Until the rename the target is untouched; a failure or a crash leaves nothing.

#include <string>

#include <sys/types.h>

#include "octiva/core/file.h"
#include "plat/shared_file.h"

namespace octiva {

class CPieceFile;

// Copies the content of `source` into `target` as above and returns the new file, opened
// read-write with deny-write sharing before the rename, so nobody can take it between the
// rename and the re-open. `mode` gives the permission bits of the new file. Raises
// CFileException naming `target`.
plat::SharedFile replace_with_document(CPieceFile& source, const std::string& target, mode_t mode);

// The permission bits the target has (links followed), or those of a new file under the
// process's umask.
mode_t replacement_mode(const std::string& target);

}  // namespace octiva
