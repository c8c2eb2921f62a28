#pragma once
// File 1 and File 2 after the open dialog: the file's lines go into the side, the
// comparison is reset and the view goes back to the top.

#include <string>

#include "twincal/core/file_side.h"

namespace twincal {

// Loads `path` into the side (made absolute). On failure "Error opening file" has been
// shown and the side keeps what it had. Otherwise total_rows and the scroll range follow
// the new file, the lists go, top_row is 0 and not_compared 1.
bool load_file_into_side(pane which, const std::string& path);

}  // namespace twincal
