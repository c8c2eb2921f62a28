#include "tabrix/core/copybook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <set>

#include "plat/text_mode.h"
#include "tabrix/core/numeric_field.h"

namespace tabrix {
namespace {

constexpr std::size_t kIndicatorColumn = 6;  // 0-based: column 7
constexpr std::size_t kCodeStart = 7;        // column 8
constexpr std::size_t kCodeEnd = 72;         // after column 72
// Sizes past this are no record layout: the field list's offsets are 32-bit.
constexpr std::int64_t kLongestLayout = 0x7FFFFFFF;
// Counting items stops here: nothing is ever written past the field list's 256.
constexpr std::int64_t kCountCeiling = std::int64_t{1} << 40;

struct Token {
  std::string text;  // upper case, except literals
  int line = 0;
  int column = 0;
  bool literal = false;
  bool period = false;  // the full stop that ends an entry
};

class Refusal {
 public:
  Refusal(const Token& at, std::string message) : error_{at.line, at.column, std::move(message)} {}
  Refusal(int line, int column, std::string message) : error_{line, column, std::move(message)} {}
  const CopybookError& error() const { return error_; }

 private:
  CopybookError error_;
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The words of the copybook's code area, each with its place in the text.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  int lineNumber = 0;
  for (const std::string_view line : plat::text_lines(text)) {
    ++lineNumber;
    if (line.size() <= kIndicatorColumn) continue;
    const char indicator = line[kIndicatorColumn];
    const bool continuation = indicator == '-';
    if (indicator == '*' || indicator == '/' || indicator == 'D' || indicator == 'd') continue;
    if (indicator != ' ' && !continuation) {
      throw Refusal(lineNumber, static_cast<int>(kIndicatorColumn) + 1,
                    std::string("'") + indicator + "' in the indicator column");
    }
    const std::string_view code = line.substr(0, std::min(line.size(), kCodeEnd));
    std::size_t i = kCodeStart;
    if (continuation) {
      // The rest of a literal: from its opening quote to its closing one. Literals are only
      // ever skipped, so the piece gives no token.
      while (i < code.size() && code[i] == ' ') ++i;
      if (i < code.size() && (code[i] == '\'' || code[i] == '"')) {
        const char quote = code[i];
        ++i;
        while (i < code.size() && code[i] != quote) ++i;
        if (i < code.size()) ++i;
      }
    }
    while (i < code.size()) {
      const char c = code[i];
      if (c == ' ' || c == '\t') {
        ++i;
        continue;
      }
      Token token;
      token.line = lineNumber;
      token.column = static_cast<int>(i) + 1;
      if (c == '\'' || c == '"') {
        std::size_t j = i + 1;
        while (j < code.size()) {
          if (code[j] == c) {
            if (j + 1 < code.size() && code[j + 1] == c) {
              j += 2;
              continue;
            }
            break;
          }
          ++j;
        }
        token.literal = true;
        token.text = std::string(code.substr(i, std::min(j + 1, code.size()) - i));
        tokens.push_back(token);
        i = std::min(j + 1, code.size());
        continue;
      }
      std::size_t j = i;
      while (j < code.size() && code[j] != ' ' && code[j] != '\t' && code[j] != '\'' &&
             code[j] != '"')
        ++j;
      std::string_view word = code.substr(i, j - i);
      // A full stop, comma or semicolon before a blank or the line's end separates.
      bool period = false;
      if (!word.empty() && word.back() == '.') {
        word.remove_suffix(1);
        period = true;
      } else if (!word.empty() && (word.back() == ',' || word.back() == ';')) {
        word.remove_suffix(1);
      }
      if (!word.empty()) {
        token.text = Upper(word);
        tokens.push_back(token);
      }
      if (period) {
        Token stop;
        stop.line = lineNumber;
        stop.column = static_cast<int>(j);
        stop.text = ".";
        stop.period = true;
        tokens.push_back(stop);
      }
      i = j;
    }
  }
  return tokens;
}

enum class Usage { None, Display, Packed, Binary };

struct Sign {
  bool given = false;
  bool leading = false;
  bool separate = false;
};

struct Entry {
  int level = 0;
  std::string name;  // "FILLER" when none was given
  bool filler = false;
  Token at;  // the level number
  Token nameAt;
  std::optional<std::string> redefines;
  std::optional<Token> picture;
  Usage usage = Usage::None;
  Sign sign;
  std::int64_t occurs = 0;  // 0: no OCCURS
  std::vector<std::unique_ptr<Entry>> children;
};

bool IsNumber(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

std::int64_t NumberOf(const Token& token) {
  std::int64_t value = 0;
  const auto [end, error] =
      std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
  if (error != std::errc{} || end != token.text.data() + token.text.size())
    throw Refusal(token, "'" + token.text + "' is no number");
  return value;
}

const std::set<std::string, std::less<>>& ClauseWords() {
  static const std::set<std::string, std::less<>> words{"REDEFINES",
                                                        "PIC",
                                                        "PICTURE",
                                                        "USAGE",
                                                        "DISPLAY",
                                                        "COMP",
                                                        "COMP-3",
                                                        "COMP-4",
                                                        "COMP-5",
                                                        "BINARY",
                                                        "PACKED-DECIMAL",
                                                        "COMPUTATIONAL",
                                                        "COMPUTATIONAL-3",
                                                        "COMPUTATIONAL-4",
                                                        "COMPUTATIONAL-5",
                                                        "COMP-1",
                                                        "COMP-2",
                                                        "COMPUTATIONAL-1",
                                                        "COMPUTATIONAL-2",
                                                        "POINTER",
                                                        "INDEX",
                                                        "NATIONAL",
                                                        "DISPLAY-1",
                                                        "SIGN",
                                                        "LEADING",
                                                        "TRAILING",
                                                        "OCCURS",
                                                        "VALUE",
                                                        "VALUES",
                                                        "JUSTIFIED",
                                                        "JUST",
                                                        "BLANK",
                                                        "SYNCHRONIZED",
                                                        "SYNC",
                                                        "GLOBAL",
                                                        "EXTERNAL",
                                                        "IS",
                                                        "ARE",
                                                        "PROCEDURE-POINTER",
                                                        "FUNCTION-POINTER",
                                                        "OBJECT",
                                                        "FLOAT-SHORT",
                                                        "FLOAT-LONG",
                                                        "GROUP-USAGE"};
  return words;
}

bool IsClauseWord(const std::string& word) {
  return ClauseWords().count(word) != 0;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::vector<std::unique_ptr<Entry>> Entries() {
    std::vector<std::unique_ptr<Entry>> entries;
    while (pos_ < tokens_.size()) {
      auto entry = ParseEntry();
      if (entry) entries.push_back(std::move(entry));
    }
    return entries;
  }

 private:
  const Token& Peek() const { return tokens_[pos_]; }
  bool AtEnd() const { return pos_ >= tokens_.size(); }
  bool AtEntryEnd() const { return AtEnd() || Peek().period; }
  const Token& Take() {
    if (AtEnd()) {
      const Token& last = tokens_.back();
      throw Refusal(last, "the entry ends without a full stop");
    }
    return tokens_[pos_++];
  }
  bool TakeIf(std::string_view word) {
    if (!AtEnd() && !Peek().literal && Peek().text == word) {
      ++pos_;
      return true;
    }
    return false;
  }
  const Token& TakeWord(const char* what) {
    if (AtEntryEnd()) {
      const Token& at = AtEnd() ? tokens_.back() : Peek();
      throw Refusal(at, std::string("expected ") + what + ", found the end of the entry");
    }
    const Token& token = Take();
    if (token.literal)
      throw Refusal(token, std::string("expected ") + what + ", found " + token.text);
    return token;
  }
  void SkipUntilClause() {
    while (!AtEntryEnd() && (Peek().literal || !IsClauseWord(Peek().text))) ++pos_;
  }
  void SkipEntry() {
    while (!AtEntryEnd()) ++pos_;
    if (!AtEnd()) ++pos_;
  }

  std::unique_ptr<Entry> ParseEntry() {
    const Token& first = Take();
    if (first.period) return nullptr;  // a stray full stop
    if (!first.literal && (first.text == "COPY" || first.text == "REPLACE" ||
                           first.text == "EXEC" || first.text == "INCLUDE")) {
      throw Refusal(first, "a " + first.text +
                               " statement is not handled: only the items of "
                               "the copybook itself are read");
    }
    if (first.literal || !IsNumber(first.text) || first.text.size() > 2)
      throw Refusal(first, "expected a level number, found " + first.text);
    const auto level = static_cast<int>(NumberOf(first));
    if (level == 88) {
      SkipEntry();
      return nullptr;
    }
    if (level == 66) throw Refusal(first, "level 66 (RENAMES) is not handled");
    if (level != 77 && (level < 1 || level > 49))
      throw Refusal(first, "level " + first.text + " is no data item level");
    auto entry = std::make_unique<Entry>();
    entry->level = level == 77 ? 1 : level;
    entry->at = first;
    entry->nameAt = first;
    if (!AtEntryEnd() && !Peek().literal && !IsClauseWord(Peek().text)) {
      const Token& name = Take();
      entry->nameAt = name;
      const bool nameLike = std::all_of(name.text.begin(), name.text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
      });
      if (!nameLike) throw Refusal(name, "expected a data name, found " + name.text);
      entry->name = name.text;
    }
    if (entry->name.empty() || entry->name == "FILLER") {
      entry->name = "FILLER";
      entry->filler = true;
    }
    ParseClauses(*entry);
    if (AtEnd()) throw Refusal(tokens_.back(), "the entry ends without a full stop");
    ++pos_;  // the full stop
    return entry;
  }

  void ParseClauses(Entry& entry) {
    while (!AtEntryEnd()) {
      const Token& word = Take();
      const std::string& w = word.text;
      if (word.literal) throw Refusal(word, "unexpected literal " + w);
      if (w == "IS") continue;
      if (w == "REDEFINES") {
        entry.redefines = TakeWord("the name of the item redefined").text;
      } else if (w == "PIC" || w == "PICTURE") {
        TakeIf("IS");
        entry.picture = TakeWord("a picture string");
      } else if (w == "USAGE") {
        TakeIf("IS");
        SetUsage(entry, TakeWord("a usage"));
      } else if (w == "SIGN") {
        TakeIf("IS");
        const Token& where = TakeWord("LEADING or TRAILING");
        if (where.text != "LEADING" && where.text != "TRAILING")
          throw Refusal(where, "expected LEADING or TRAILING, found " + where.text);
        SetSign(entry, where);
      } else if (w == "LEADING" || w == "TRAILING") {
        SetSign(entry, word);
      } else if (w == "OCCURS") {
        ParseOccurs(entry);
      } else if (w == "VALUE" || w == "VALUES") {
        SkipUntilClause();
      } else if (w == "JUSTIFIED" || w == "JUST") {
        TakeIf("RIGHT");
      } else if (w == "BLANK") {
        TakeIf("WHEN");
        const Token& zero = TakeWord("ZERO");
        if (zero.text != "ZERO" && zero.text != "ZEROS" && zero.text != "ZEROES")
          throw Refusal(zero, "expected ZERO, found " + zero.text);
      } else if (w == "SYNCHRONIZED" || w == "SYNC") {
        if (!TakeIf("LEFT")) TakeIf("RIGHT");
      } else if (w == "GLOBAL" || w == "EXTERNAL") {
        // Storage attributes: no effect on the layout.
      } else if (IsClauseWord(w)) {
        SetUsage(entry, word);
      } else {
        throw Refusal(word, "unexpected word " + w);
      }
    }
  }

  static void SetUsage(Entry& entry, const Token& word) {
    const std::string& w = word.text;
    if (w == "DISPLAY") {
      entry.usage = Usage::Display;
    } else if (w == "COMP-3" || w == "COMPUTATIONAL-3" || w == "PACKED-DECIMAL") {
      entry.usage = Usage::Packed;
    } else if (w == "COMP" || w == "COMPUTATIONAL" || w == "COMP-4" || w == "COMPUTATIONAL-4" ||
               w == "COMP-5" || w == "COMPUTATIONAL-5" || w == "BINARY") {
      entry.usage = Usage::Binary;
    } else if (w == "COMP-1" || w == "COMP-2" || w == "COMPUTATIONAL-1" || w == "COMPUTATIONAL-2" ||
               w == "FLOAT-SHORT" || w == "FLOAT-LONG") {
      throw Refusal(word, "USAGE " + w + " (floating point) is not handled");
    } else if (w == "POINTER" || w == "PROCEDURE-POINTER" || w == "FUNCTION-POINTER" ||
               w == "INDEX" || w == "OBJECT") {
      throw Refusal(word, "USAGE " + w + " is not handled");
    } else if (w == "NATIONAL" || w == "DISPLAY-1") {
      throw Refusal(word, "USAGE " + w + " (national or DBCS text) is not handled");
    } else {
      throw Refusal(word, "expected a usage, found " + w);
    }
  }

  void SetSign(Entry& entry, const Token& where) {
    entry.sign.given = true;
    entry.sign.leading = where.text == "LEADING";
    if (TakeIf("SEPARATE")) {
      entry.sign.separate = true;
      TakeIf("CHARACTER");
    }
  }

  void ParseOccurs(Entry& entry) {
    const Token& count = TakeWord("the number of occurrences");
    if (!IsNumber(count.text)) throw Refusal(count, "expected a number, found " + count.text);
    entry.occurs = NumberOf(count);
    if (entry.occurs < 1) throw Refusal(count, "OCCURS needs at least 1 occurrence");
    if (!AtEntryEnd() && Peek().text == "TO") {
      throw Refusal(Peek(), "OCCURS ... TO (a table of varying size) is not handled");
    }
    TakeIf("TIMES");
    while (!AtEntryEnd()) {
      const Token& next = Peek();
      if (next.text == "DEPENDING") throw Refusal(next, "OCCURS DEPENDING ON is not handled");
      if (next.text == "ASCENDING" || next.text == "DESCENDING" || next.text == "INDEXED") {
        ++pos_;
        // KEY IS names / BY names: up to the next clause.
        while (!AtEntryEnd() &&
               (Peek().literal || !IsClauseWord(Peek().text) || Peek().text == "IS")) {
          if (Peek().text == "DEPENDING")
            throw Refusal(Peek(), "OCCURS DEPENDING ON is not handled");
          ++pos_;
        }
        continue;
      }
      break;
    }
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

// One elementary item's field: type, length and decimal places from its picture.
struct Elementary {
  std::int64_t length = 0;
  char fieldType = 'T';
  char numericType = 'B';
  int decimals = 0;
  std::optional<std::string> note;
};

Elementary FromPicture(const Entry& entry, Usage usage, const Sign& sign) {
  const Token& pic = *entry.picture;
  const std::string text = Upper(pic.text);
  std::int64_t positions = 0;
  std::int64_t nines = 0;
  std::int64_t scale = 0;
  bool afterV = false;
  bool signChar = false;
  bool alphanumeric = false;
  bool edited = false;
  auto fail = [&](std::size_t at, const std::string& message) {
    return Refusal(pic.line, pic.column + static_cast<int>(at), message);
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    std::size_t symbolLength = 1;
    if ((c == 'C' && i + 1 < text.size() && text[i + 1] == 'R') ||
        (c == 'D' && i + 1 < text.size() && text[i + 1] == 'B')) {
      symbolLength = 2;
    }
    std::int64_t repeat = 1;
    std::size_t next = i + symbolLength;
    if (next < text.size() && text[next] == '(') {
      const std::size_t close = text.find(')', next);
      if (close == std::string::npos) throw fail(next, "the picture's repeat count has no ')'");
      const std::string digits = text.substr(next + 1, close - next - 1);
      if (!IsNumber(digits) || digits.size() > 9)
        throw fail(next, "the picture's repeat count is no number");
      repeat = std::stoll(digits);
      if (repeat < 1) throw fail(next, "the picture's repeat count is 0");
      next = close + 1;
    }
    switch (c) {
      case '9':
        nines += repeat;
        positions += repeat;
        if (afterV) scale += repeat;
        break;
      case 'X':
      case 'A':
        alphanumeric = true;
        positions += repeat;
        break;
      case 'S':
        if (i != 0 || repeat != 1) throw fail(i, "S must come first in a picture, once");
        signChar = true;
        break;
      case 'V':
        if (afterV || repeat != 1) throw fail(i, "a picture holds at most one V");
        afterV = true;
        break;
      case 'P':
        throw fail(i, "P (decimal scaling) in a picture is not handled");
      case 'N':
      case 'G':
      case 'U':
        throw fail(i, std::string("'") + c + "' (national or DBCS text) is not handled");
      case 'Z':
      case '*':
      case '+':
      case '-':
      case '.':
      case ',':
      case '$':
      case 'B':
      case '0':
      case '/':
        edited = true;
        positions += repeat;
        break;
      case 'C':
      case 'D':
        if (symbolLength != 2) throw fail(i, std::string("'") + c + "' in a picture");
        edited = true;
        positions += 2 * repeat;
        break;
      default:
        throw fail(i, std::string("'") + c + "' is no picture symbol");
    }
    i = next;
  }
  if (positions == 0) throw fail(0, "the picture holds no character position");
  if (usage == Usage::None) usage = Usage::Display;

  Elementary e;
  if (alphanumeric || edited) {
    if (usage != Usage::Display) {
      throw Refusal(
          pic, "a " + std::string(alphanumeric ? "text" : "edited") + " picture is DISPLAY only");
    }
    e.length = positions;
    return e;
  }
  const int decimals = static_cast<int>(std::min<std::int64_t>(scale, 9));
  if (scale > 9) {
    e.note = entry.name + ": " + std::to_string(scale) +
             " decimal places, more than the field list's 9; read with 9";
  }
  e.decimals = decimals;
  if (usage == Usage::Packed) {
    e.fieldType = 'N';
    e.numericType = kPackedType;
    e.length = nines / 2 + 1;
    return e;
  }
  if (usage == Usage::Binary) {
    if (nines > 18) throw Refusal(pic, "a binary item holds at most 18 digits");
    e.fieldType = 'N';
    e.numericType = signChar ? kSignedBinaryType : kBinaryType;
    e.length = nines <= 4 ? 2 : nines <= 9 ? 4 : 8;
    return e;
  }
  // Zoned decimal; a SIGN clause only means something for a signed picture. A separate
  // sign takes a byte of its own.
  e.fieldType = 'N';
  e.numericType = kZonedType;
  e.length = nines;
  if (signChar && sign.separate) {
    e.numericType = sign.leading ? kZonedSignFirstType : kZonedSignLastType;
    e.length = nines + 1;
  } else if (signChar && sign.leading) {
    e.numericType = kZonedLeadingType;
  }
  return e;
}

// What one item takes in the record, occurrences included; 0 for a REDEFINES.
class Layout {
 public:
  Layout(const CopybookOptions& options, CopybookLayout& out) : options_(options), out_(out) {}

  // Sizes of every item, bottom up, and the fields of those that are elementary.
  std::int64_t SizeOf(const Entry& entry, Usage usage, const Sign& sign) {
    const Usage own = entry.usage != Usage::None ? entry.usage : usage;
    const Sign ownSign = entry.sign.given ? entry.sign : sign;
    std::int64_t one = 0;
    if (entry.children.empty()) {
      if (!entry.picture) {
        throw Refusal(entry.nameAt, entry.name + " has no PICTURE and no items of its own");
      }
      one = FromPicture(entry, own, ownSign).length;
    } else {
      if (entry.picture) throw Refusal(*entry.picture, "a group item has no PICTURE");
      for (const auto& child : entry.children) {
        if (child->redefines) continue;
        one += SizeOf(*child, own, ownSign);
        if (one > kLongestLayout) throw Refusal(child->at, "the layout is larger than 2 GiB");
      }
    }
    const std::int64_t times = std::max<std::int64_t>(1, entry.occurs);
    if (one * times > kLongestLayout) throw Refusal(entry.at, "the layout is larger than 2 GiB");
    return one * times;
  }

  // The fields of `entry` from `offset` on; returns the offset after it.
  std::int64_t Emit(const Entry& entry, std::int64_t offset, Usage usage, const Sign& sign,
                    const std::vector<std::int64_t>& subscripts) {
    const Usage own = entry.usage != Usage::None ? entry.usage : usage;
    const Sign ownSign = entry.sign.given ? entry.sign : sign;
    const std::int64_t times = std::max<std::int64_t>(1, entry.occurs);
    const std::int64_t each = SizeOf(entry, usage, sign) / times;
    const std::int64_t count = CountOf(entry);
    if (out_.fields.size() >= kMaxExtractFields && !firstLeftOut_.empty()) {
      // Nothing more is kept: only the count goes on.
      total_ = std::min(kCountCeiling, total_ + count);
      return offset + each * times;
    }
    for (std::int64_t k = 1; k <= times; ++k) {
      std::vector<std::int64_t> inner = subscripts;
      if (entry.occurs > 0) inner.push_back(k);
      const std::int64_t start = offset + (k - 1) * each;
      if (entry.children.empty()) {
        Add(entry, start, own, ownSign, inner);
        continue;
      }
      std::int64_t at = start;
      for (const auto& child : entry.children) {
        if (child->redefines) {
          Note(*child->redefines, *child);
          continue;
        }
        at = Emit(*child, at, own, ownSign, inner);
      }
    }
    return offset + each * times;
  }

  std::int64_t Total() const { return total_; }
  const std::string& FirstLeftOut() const { return firstLeftOut_; }

 private:
  // Elementary items under `entry`, occurrences included, FILLER left out as chosen.
  std::int64_t CountOf(const Entry& entry) const {
    std::int64_t one = 0;
    if (entry.children.empty()) {
      one = entry.filler && !options_.keepFiller ? 0 : 1;
    } else {
      for (const auto& child : entry.children)
        if (!child->redefines) one = std::min(kCountCeiling, one + CountOf(*child));
    }
    return std::min(kCountCeiling, one * std::max<std::int64_t>(1, entry.occurs));
  }

  void Add(const Entry& entry, std::int64_t offset, Usage usage, const Sign& sign,
           const std::vector<std::int64_t>& subscripts) {
    if (entry.filler && !options_.keepFiller) return;
    const Elementary e = FromPicture(entry, usage, sign);
    std::string suffix;
    if (!subscripts.empty()) {
      suffix = "(";
      for (std::size_t i = 0; i < subscripts.size(); ++i)
        suffix += (i ? "," : "") + std::to_string(subscripts[i]);
      suffix += ")";
    }
    std::string name = entry.name;
    if (name.size() + suffix.size() > kMaxFieldNameLength)
      name.resize(kMaxFieldNameLength - std::min(suffix.size(), kMaxFieldNameLength));
    name += suffix;
    if (name.size() > kMaxFieldNameLength) name.resize(kMaxFieldNameLength);
    ++total_;
    if (out_.fields.size() >= kMaxExtractFields) {
      if (firstLeftOut_.empty()) firstLeftOut_ = name;
      return;
    }
    if (e.note && notedItems_.insert(entry.name + *e.note).second) out_.notes.push_back(*e.note);
    out_.fields.push_back({name, static_cast<std::int32_t>(offset),
                           static_cast<std::int32_t>(e.length), e.fieldType, e.numericType,
                           e.decimals});
  }

  void Note(const std::string& redefined, const Entry& by) {
    const std::string note = by.name + " (line " + std::to_string(by.at.line) + ") redefines " +
                             redefined + ": the first definition was kept";
    if (notedItems_.insert(note).second) out_.notes.push_back(note);
  }

  const CopybookOptions& options_;
  CopybookLayout& out_;
  std::int64_t total_ = 0;
  std::string firstLeftOut_;
  std::set<std::string> notedItems_;
};

}  // namespace

CopybookResult ReadCopybook(std::string_view text, const CopybookOptions& options) {
  CopybookResult result;
  try {
    std::vector<Token> tokens = Tokenize(text);
    if (tokens.empty()) throw Refusal(1, 1, "the copybook holds no data item");
    std::vector<std::unique_ptr<Entry>> entries = Parser(std::move(tokens)).Entries();
    if (entries.empty()) throw Refusal(1, 1, "the copybook holds no data item");

    // The first record: the entries up to the second level 01 (or to the first one when
    // the copybook starts below 01, as one written to be copied into a record does).
    Entry root;
    root.name = "the copybook";
    std::vector<Entry*> stack{&root};
    std::vector<int> levels{0};
    bool seenRecord = false;
    for (auto& owned : entries) {
      Entry* entry = owned.get();
      if (entry->level == 1) {
        if (seenRecord || !root.children.empty()) {
          result.layout.notes.push_back(entry->name + " (line " + std::to_string(entry->at.line) +
                                        ") is another layout of the same record: left out");
          break;
        }
        seenRecord = true;
      }
      while (levels.back() >= entry->level) {
        stack.pop_back();
        levels.pop_back();
      }
      stack.back()->children.push_back(std::move(owned));
      stack.push_back(entry);
      levels.push_back(entry->level);
    }
    // A level-01 record is the root's only item: its name is no field's.
    Layout layout(options, result.layout);
    const Entry& top = root;
    const std::int64_t length = layout.SizeOf(top, Usage::None, Sign{});
    layout.Emit(top, options.recordOffset, Usage::None, Sign{}, {});
    result.layout.length = length;
    if (static_cast<std::int64_t>(options.recordOffset) + length > kLongestLayout)
      throw Refusal(1, 1, "the layout is larger than 2 GiB");
    if (layout.Total() > static_cast<std::int64_t>(kMaxExtractFields)) {
      result.layout.notes.push_back("The layout has " + std::to_string(layout.Total()) +
                                    " fields; the field list holds " +
                                    std::to_string(kMaxExtractFields) + ", so those from " +
                                    layout.FirstLeftOut() + " on were left out");
    }
    result.layout.fieldCount = layout.Total();
    result.layout.firstLeftOut = layout.FirstLeftOut();
  } catch (const Refusal& refusal) {
    result.error = refusal.error();
    result.layout = {};
  }
  return result;
}

std::vector<std::string> CopybookImportReport(const CopybookLayout& layout,
                                              const std::string& copybookName,
                                              std::int32_t recordOffset, std::int32_t lrecl) {
  std::vector<std::string> lines{"Copybook imported : " + copybookName,
                                 "Fields : " + std::to_string(layout.fields.size()) +
                                     ", from offset " + std::to_string(recordOffset) +
                                     ", layout length " + std::to_string(layout.length) + " bytes",
                                 " "};
  for (const std::string& note : layout.notes) lines.push_back(note);
  const std::int64_t end = static_cast<std::int64_t>(recordOffset) + layout.length;
  if (end != lrecl) {
    const std::int64_t by = end > lrecl ? end - lrecl : lrecl - end;
    lines.push_back("The layout ends at byte " + std::to_string(end) +
                    " and the record length is " + std::to_string(lrecl) + ": the layout is " +
                    std::to_string(by) + (by == 1 ? " byte " : " bytes ") +
                    (end > lrecl ? "longer" : "shorter") + " than the record");
  }
  return lines;
}

std::string CopybookErrorText(const CopybookError& error) {
  return "Copybook line " + std::to_string(error.line) + ", column " +
         std::to_string(error.column) + ": " + error.message;
}

}  // namespace tabrix
