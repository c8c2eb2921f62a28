#include "tabrix/core/io_error.h"

namespace tabrix {

void ThrowFileError(const std::string& action, const std::filesystem::path& path,
                    const std::error_code& error) {
  throw EInOutError("Cannot " + action + " \"" + path.string() + "\": " + error.message());
}

}  // namespace tabrix
