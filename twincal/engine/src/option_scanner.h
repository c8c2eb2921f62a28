#pragma once
// A long-option scanner in the usual command-line style: short options from an option
// string (a letter followed by ':' takes an argument), long options after "--" that may be
// abbreviated to any unambiguous prefix, "--" ending the options, and operands mixed with
// options unless POSIXLY_CORRECT is set (then the first operand ends the options).

#include <string>
#include <vector>

namespace engine {

struct LongOption {
  const char* name;
  bool has_argument;
  int value;
};

class OptionScanner {
 public:
  // Returns each option's value in turn, '?' for an unknown or malformed option, and -1
  // when the options are done; operands() then holds the operands in order.
  OptionScanner(int argc, char** argv, const char* short_options, const LongOption* long_options,
                std::size_t long_count);

  int next();
  const char* argument() const { return argument_; }
  // The argument vector index of the entry that held the last option returned, and
  // whether that option directly followed another letter of the same entry.
  int option_index() const { return option_index_; }
  bool continued_entry() const { return continued_entry_; }
  bool ambiguous() const { return ambiguous_; }
  const std::vector<const char*>& operands() const { return operands_; }

 private:
  int scan_long(const char* text);

  int argc_;
  char** argv_;
  const char* short_options_;
  const LongOption* long_options_;
  std::size_t long_count_;
  bool posixly_correct_;
  int index_ = 1;                  // next argument vector entry to look at
  const char* letters_ = nullptr;  // rest of a short-option cluster
  const char* argument_ = nullptr;
  int option_index_ = 0;
  bool continued_entry_ = false;
  bool ambiguous_ = false;
  std::vector<const char*> operands_;
};

}  // namespace engine
