#pragma once
// Number conversion of texts typed by the user. A failed conversion is an error that
// escapes the handler and is shown by the program's general error box.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace tabrix {

class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Optional sign and decimal digits, blanks around allowed; nothing when it is not a
// 32-bit integer.
std::optional<std::int32_t> TryStrToInt(const std::string& text);
// As TryStrToInt, or throws EConvertError "'text' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

}  // namespace tabrix
