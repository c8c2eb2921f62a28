#pragma once
// A file's lines held as one block of bytes and the offsets where its lines start: one
// allocation for the text and one for the offsets instead of one per line, so that a large
// file loads in about the time its bytes take to scan. The block is shared and never
// changed once made, so copies are cheap and may be read from any thread.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace twincal {

class text_lines {
 public:
  text_lines() = default;

  // The lines of `bytes`, each ending at LF or at the end (the last may lack its LF). A CR
  // right before the LF belongs to the line end; every other byte is text.
  static text_lines split(std::string bytes);
  // The given lines (text built in code rather than read).
  static text_lines of(const std::vector<std::string>& lines);

  std::size_t size() const { return store_ ? store_->starts.size() - 1 : 0; }
  bool empty() const { return size() == 0; }
  // Line i without its line end; valid while any copy of this object lives.
  std::string_view operator[](std::size_t i) const {
    const std::string_view whole = with_end(i);
    return whole.substr(0, whole.size() - end_length(whole));
  }
  // Line i's line end as it is in the bytes: "\n", "\r\n", or empty for a last line
  // without one.
  std::string_view line_end(std::size_t i) const {
    const std::string_view whole = with_end(i);
    return whole.substr(whole.size() - end_length(whole));
  }
  // Line i with its line end.
  std::string_view with_end(std::size_t i) const {
    const std::size_t start = store_->starts[i];
    return {store_->bytes.data() + start, store_->starts[i + 1] - start};
  }

  std::vector<std::string> to_strings() const;

 private:
  struct storage {
    std::string bytes;
    // Where each line starts, then the end of the bytes.
    std::vector<std::size_t> starts;
  };
  static std::size_t end_length(std::string_view whole) {
    if (whole.empty() || whole.back() != '\n') return 0;
    return whole.size() >= 2 && whole[whole.size() - 2] == '\r' ? 2 : 1;
  }
  std::shared_ptr<const storage> store_;
};

}  // namespace twincal
