#pragma once
// Input and output failures of the field-list and extract files. Like a failed number
// conversion they escape the handler and are shown by the program's general error box,
// with the file's name and the system's reason.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tabrix {

class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Cannot <action> \"<path>\": <the system's reason>".
[[noreturn]] void ThrowFileError(const std::string& action, const std::filesystem::path& path,
                                 const std::error_code& error);

}  // namespace tabrix
