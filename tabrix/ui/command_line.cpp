#include "tabrix/ui/command_line.h"

#include <charconv>

#include "tabrix/core/viewer_state.h"

namespace tabrix {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::size_t i = 0;
  auto fail = [&](std::string error) {
    line = CommandLine{};
    line.error = std::move(error);
    return line;
  };
  for (; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--help" || a == "-h") {
      line.help = true;
      return line;
    }
    if (a == "--version") {
      line.version = true;
      return line;
    }
    if (a == "--lrecl") {
      int n = 0;
      const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < 1 ||
          n > kRecordBufferSize) {
        return fail("--lrecl needs a record length from 1 to " + std::to_string(kRecordBufferSize));
      }
      line.lrecl = n;
      ++i;
      continue;
    }
    if (a.size() > 1 && a[0] == '-') return fail("unknown option " + a + "\n" + kUsage);
    break;
  }
  if (i < arguments.size()) line.file = arguments[i++];
  if (i < arguments.size()) return fail(kUsage);
  return line;
}

}  // namespace tabrix
