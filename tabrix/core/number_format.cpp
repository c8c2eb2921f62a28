#include "tabrix/core/number_format.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

#include <langinfo.h>

#include "tabrix/core/code_page_text.h"

namespace tabrix {
namespace {

// Fixed notation with `decimals` digits, "." as separator, without the locale: to_chars
// rounds the exact binary value correctly. The buffer grows with the number: the largest
// extended value has 4933 integer digits.
std::string FixedDigits(long double value, int decimals) {
  if (value == 0) value = 0;  // no "-0.00"
  std::vector<char> buffer(64);
  for (;;) {
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error == std::errc{}) return std::string(buffer.data(), end);
    buffer.resize(buffer.size() * 4);
  }
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

NumberSeparators PlatformNumberSeparators() {
  NumberSeparators separators;
  const char* thousands = nl_langinfo(THOUSEP);
  const char* decimal = nl_langinfo(RADIXCHAR);
  separators.thousands = thousands != nullptr ? std::string(thousands) : std::string();
  separators.decimal = decimal != nullptr ? std::string(decimal) : std::string(".");
  // The locale's texts are in its own encoding (UTF-8 here); reports are code page text.
  if (auto cp = CodePageFromUtf8(separators.thousands))
    separators.thousands = *cp;
  else
    separators.thousands = " ";
  if (auto cp = CodePageFromUtf8(separators.decimal); cp && !cp->empty())
    separators.decimal = *cp;
  else
    separators.decimal = ".";
  return separators;
}

std::string FormatInteger(std::int64_t value, int width) {
  return PadLeft(std::to_string(value), width);
}

std::string FormatNumber(long double value, int decimals, int width,
                         const NumberSeparators& separators) {
  const std::string digits = FixedDigits(value, decimals);
  std::string_view rest = digits;
  std::string text;
  if (!rest.empty() && rest.front() == '-') {
    text += '-';
    rest.remove_prefix(1);
  }
  const std::size_t point = rest.find('.');
  const std::string_view integer = rest.substr(0, point);
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) text += separators.thousands;
    text += integer[i];
  }
  if (point != std::string_view::npos) {
    text += separators.decimal;
    text += rest.substr(point + 1);
  }
  return PadLeft(std::move(text), width);
}

std::string FormatFixed(long double value, int decimals) {
  return FixedDigits(value, decimals);
}

}  // namespace tabrix
