#include "option_scanner.h"

#include <cstdlib>
#include <cstring>

namespace engine {

OptionScanner::OptionScanner(int argc, char** argv, const char* short_options,
                             const LongOption* long_options, std::size_t long_count)
    : argc_(argc),
      argv_(argv),
      short_options_(short_options),
      long_options_(long_options),
      long_count_(long_count),
      posixly_correct_(std::getenv("POSIXLY_CORRECT") != nullptr) {}

int OptionScanner::next() {
  argument_ = nullptr;
  ambiguous_ = false;
  if (letters_ == nullptr || *letters_ == '\0') {
    letters_ = nullptr;
    for (;;) {
      if (index_ >= argc_) return -1;
      const char* entry = argv_[index_];
      if (std::strcmp(entry, "--") == 0) {
        for (++index_; index_ < argc_; ++index_) operands_.push_back(argv_[index_]);
        return -1;
      }
      if (entry[0] != '-' || entry[1] == '\0') {
        if (posixly_correct_) {
          for (; index_ < argc_; ++index_) operands_.push_back(argv_[index_]);
          return -1;
        }
        operands_.push_back(entry);
        ++index_;
        continue;
      }
      option_index_ = index_;
      ++index_;
      if (entry[1] == '-') return scan_long(entry + 2);
      letters_ = entry + 1;
      continued_entry_ = false;
      break;
    }
  } else {
    continued_entry_ = true;
  }

  const char letter = *letters_++;
  const char* known = letter == ':' ? nullptr : std::strchr(short_options_, letter);
  if (known == nullptr) return '?';
  if (known[1] == ':') {
    if (*letters_ != '\0') {
      argument_ = letters_;
    } else if (index_ < argc_) {
      argument_ = argv_[index_++];
    } else {
      letters_ = nullptr;
      return '?';
    }
    letters_ = nullptr;
  }
  return static_cast<unsigned char>(letter);
}

int OptionScanner::scan_long(const char* text) {
  letters_ = nullptr;
  continued_entry_ = false;
  const char* equals = std::strchr(text, '=');
  const std::size_t name_length =
      equals != nullptr ? static_cast<std::size_t>(equals - text) : std::strlen(text);

  const LongOption* found = nullptr;
  bool several = false;
  for (std::size_t i = 0; i < long_count_; ++i) {
    const LongOption& option = long_options_[i];
    if (std::strncmp(option.name, text, name_length) != 0) continue;
    if (std::strlen(option.name) == name_length) {  // an exact name wins over prefixes
      found = &option;
      several = false;
      break;
    }
    if (found == nullptr) {
      found = &option;
    } else if (found->value != option.value || found->has_argument != option.has_argument) {
      several = true;
    }
  }
  if (several) {
    ambiguous_ = true;
    return '?';
  }
  if (found == nullptr) return '?';
  if (found->has_argument) {
    if (equals != nullptr) {
      argument_ = equals + 1;
    } else if (index_ < argc_) {
      argument_ = argv_[index_++];
    } else {
      return '?';
    }
  } else if (equals != nullptr) {
    return '?';
  }
  return found->value;
}

}  // namespace engine
