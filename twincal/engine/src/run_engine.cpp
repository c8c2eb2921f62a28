// The engine's entry: reset the state, scan the options, compare the two operands.

#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine_state.h"
#include "option_scanner.h"

namespace engine {

OptionState options;
FileText files[2];
OutputState output;

namespace {

constexpr const char* kShortOptions = "0123456789abBco:C:dD:efF:hHiI:lL:nNpPqrsS:tTuU:vwW:x:X:y";

// Long names; the ones this engine does not offer are still known, so that they are
// refused as options rather than taken for abbreviations of others.
constexpr LongOption kLongOptions[] = {
    {"ascii", false, 'a'},
    {"binary", false, 1},
    {"brief", false, 'q'},
    {"changed-group-format", true, 138},
    {"context", false, 'c'},
    {"ed", false, 'e'},
    {"entire-new-file", false, 'N'},
    {"expand-tabs", false, 't'},
    {"file-label", true, 'L'},
    {"forward-ed", false, 'f'},
    {"ifdef", true, 'D'},
    {"ignore-all-space", false, 'w'},
    {"ignore-blank-lines", false, 'B'},
    {"ignore-case", false, 'i'},
    {"ignore-matching-lines", true, 'I'},
    {"ignore-space-change", false, 'b'},
    {"initial-tab", false, 'T'},
    {"label", true, 'L'},
    {"left-column", false, 129},
    {"minimal", false, 'd'},
    {"new-file", false, 'N'},
    {"new-group-format", true, 136},
    {"new-line-format", true, 133},
    {"old-group-format", true, 135},
    {"old-line-format", true, 132},
    {"output-file", true, 'o'},
    {"paginate", false, 'l'},
    {"print", false, 'l'},
    {"rcs", false, 'n'},
    {"recursive", false, 'r'},
    {"report-identical-files", false, 's'},
    {"sdiff-merge-assist", false, 131},
    {"show-c-function", false, 'p'},
    {"show-function-line", true, 'F'},
    {"side-by-side", false, 'y'},
    {"speed-large-files", false, 'H'},
    {"starting-file", true, 'S'},
    {"suppress-common-lines", false, 130},
    {"text", false, 'a'},
    {"unchanged-group-format", true, 137},
    {"unchanged-line-format", true, 134},
    {"unidirectional-new-file", false, 'P'},
    {"unified", false, 'u'},
    {"version", false, 'v'},
    {"width", true, 'W'},
};

void reset_state() {
  for (regex_t& pattern : options.ignore_patterns) regfree(&pattern);
  options = OptionState{};
  release_pair();
  for (FileText& file : files) file = FileText{};
  output = OutputState{};
}

// A positive decimal integer that fits an int, nothing else.
bool parse_width(const char* text, int& value) {
  if (text == nullptr || *text == '\0') return false;
  long long total = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    total = total * 10 + (*p - '0');
    if (total > INT_MAX) return false;
  }
  if (total <= 0) return false;
  value = static_cast<int>(total);
  return true;
}

// Applies one option; returns false (after its message) when the call must end as a
// usage error.
bool apply_option(int letter, const OptionScanner& scanner, int& digit_entry) {
  if (letter >= '0' && letter <= '9') {
    // One run of digits in one argument forms the context length; a second run is an error.
    const bool continues = scanner.continued_entry() && digit_entry == scanner.option_index();
    if (!continues && options.context_lines >= 0) {
      show_error("Error #6");
      return false;
    }
    if (!continues) options.context_lines = 0;
    if (options.context_lines < INT_MAX / 10) {
      options.context_lines = options.context_lines * 10 + (letter - '0');
    }
    digit_entry = scanner.option_index();
    return true;
  }
  digit_entry = -1;
  switch (letter) {
    case 'a':
      options.treat_all_as_text = true;
      return true;
    case 'b':
      options.ignore_space_change = true;
      options.lengths_may_differ = true;
      return true;
    case 'B':
      options.ignore_blank_lines = true;
      return true;
    case 'H':
      options.speed_heuristic = true;
      return true;
    case 'i':
      options.ignore_case = true;
      return true;
    case 'I': {
      regex_t pattern;
      const int code = regcomp(&pattern, scanner.argument(), REG_NOSUB);
      if (code != 0) {
        char reason[256];
        regerror(code, &pattern, reason, sizeof reason);
        const std::string text = std::string(scanner.argument()) + ": " + reason;
        show_error(text.c_str());
        return false;
      }
      options.ignore_patterns.push_back(pattern);
      return true;
    }
    case 'o':
      options.output_name = scanner.argument();
      options.output_named = true;
      return true;
    case 's':
      options.report_identical = true;
      return true;
    case 't':
      options.expand_tabs = true;
      return true;
    case 'T':
      options.tab_after_marker = true;
      return true;
    case 'w':
      options.ignore_all_space = true;
      options.lengths_may_differ = true;
      return true;
    case 'W':
      if (!parse_width(scanner.argument(), options.width)) {
        show_error("Error #7");
        return false;
      }
      return true;
    default:
      if (scanner.ambiguous()) show_error("Error #1\n");
      show_error("Error #2");
      return false;
  }
}

// Side-by-side layout values; no output of this engine uses them.
void derive_side_by_side_layout() {
  const long long tab = options.expand_tabs ? 1 : 8;
  const long long width = options.width;
  long long offset = tab * ((width + tab + 3) / (2 * tab));
  long long half = offset - 3 < width - offset ? offset - 3 : width - offset;
  if (half < 0) half = 0;
  if (half == 0) offset = width;
  options.sdiff_half_width = static_cast<int>(half);
  options.sdiff_column2_offset = static_cast<int>(offset);
}

int run_call(int argc, char** argv) {
  OptionScanner scanner(argc, argv, kShortOptions, kLongOptions, std::size(kLongOptions));
  int digit_entry = -1;
  for (int letter; (letter = scanner.next()) != -1;) {
    if (!apply_option(letter, scanner, digit_entry)) return -1;
  }
  if (scanner.operands().size() != 2) {
    show_error("Error #2");
    return -1;
  }

  derive_side_by_side_layout();
  if (options.output_style != STYLE_CONTEXT && options.output_style != STYLE_UNIFIED) {
    options.context_lines = 0;
  } else if (options.context_lines < 0) {
    options.context_lines = 3;
  }
  options.suppress_if_no_difference =
      options.output_style != STYLE_IFDEF && options.output_style != STYLE_SIDE_BY_SIDE;

  int result = compare_operands(scanner.operands()[0], scanner.operands()[1]);
  close_output();  // normally closed already; never leave a stream open across calls
  if (output.trouble) result = 2;
  return result;
}

}  // namespace

int run_engine(int argc, char** argv) {
  reset_state();
  // Abandoned calls leave no output file behind.
  int result = 2;
  try {
    result = run_call(argc, argv);
  } catch (const StorageExhausted&) {  // already reported
    abandon_output();
  } catch (const Cancelled&) {
    abandon_output();
  } catch (const std::bad_alloc&) {
    show_error("Not enough memory");
    abandon_output();
  } catch (const std::length_error&) {  // a container asked for more than can exist
    show_error("Not enough memory");
    abandon_output();
  }
  reset_state();
  return result;
}

}  // namespace engine
