#include "twincal/core/text_lines.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace twincal {

text_lines text_lines::split(std::string bytes) {
  auto store = std::make_shared<storage>();
  store->starts.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 2);
  const char* const begin = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  while (at < size) {
    store->starts.push_back(at);
    const auto* lf = static_cast<const char*>(std::memchr(begin + at, '\n', size - at));
    at = lf == nullptr ? size : static_cast<std::size_t>(lf - begin) + 1;
  }
  store->starts.push_back(at);
  if (store->starts.size() == 1) store->starts.clear();
  store->bytes = std::move(bytes);
  text_lines lines;
  if (!store->starts.empty()) lines.store_ = std::move(store);
  return lines;
}

text_lines text_lines::of(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes.append(line);
    bytes.push_back('\n');
  }
  return split(std::move(bytes));
}

std::vector<std::string> text_lines::to_strings() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
  return out;
}

}  // namespace twincal
