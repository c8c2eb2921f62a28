// engine_input_gen KIND OLD NEW: writes a pair of LF-only text files for the engine
// benchmark, the same bytes on every run.
//   replace1    1,000,000 lines of about 40 characters; 1% of the lines replaced
//   replace10   the same with 10% replaced
//   insdel      200,000 lines; 1,000 lines inserted and 1,000 others deleted
//   few         100,000 lines each drawn from the same 100 distinct lines; the two files
//               independent of each other
//   values50    200,000 lines each drawn from the same 50 distinct lines, the two files
//               independent of each other
//   shuffled    200,000 different lines against the same lines in a random order
//   reversed    200,000 different lines against the same lines last to first
//   releases    a stand-in for two releases of a large C library's sources: about
//               860,000 lines of C-like text (files with a licence header, includes and
//               functions whose lines repeat as real code does) against about 1,340,000
//               lines where functions were kept, edited, deleted, moved and added

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "xorshift_random.h"

namespace {

// A line of 20 to 60 printable characters (40 on average); every line is different from
// every other with overwhelming likelihood.
std::string random_line(XorshiftRandom& random) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::size_t length = 20 + random.below(41);
  std::string line(length, ' ');
  for (char& c : line) c = letters[random.below(sizeof letters - 1)];
  line.push_back('\n');
  return line;
}

// C-like text whose lines repeat the way code does: braces, blank lines, returns and a
// licence header occur everywhere, statements reuse a few hundred names unevenly.
class CodeWriter {
 public:
  explicit CodeWriter(XorshiftRandom& random) : random_(random) {
    static const char* const syllables[] = {"ctx", "buf",  "len",  "key",  "str",  "obj", "err",
                                            "mem", "bio",  "ssl",  "cert", "pkey", "md",  "evp",
                                            "asn", "name", "data", "list", "node", "info"};
    for (int k = 0; k < 600; ++k) {
      std::string id = syllables[random_.below(20)];
      if (random_.below(2) == 0) id += std::string("_") + syllables[random_.below(20)];
      if (k >= 20) id += std::to_string(k);
      names_.push_back(id);
    }
  }

  // A name, the first ones far more often than the rest.
  const std::string& name() {
    const std::size_t r = random_.below(names_.size());
    return names_[r * r / names_.size() * r / names_.size()];
  }

  std::string statement() {
    const std::string tabs(1 + random_.below(3), '\t');
    switch (random_.below(24)) {
      case 0:
        return tabs + "}";
      case 1:
        return tabs + "break;";
      case 2:
        return "";
      case 3:
        return tabs + "return 0;";
      case 4:
        return tabs + "goto err;";
      case 5:
        return tabs + "} else {";
      case 6:
        return tabs + "if (" + name() + " == NULL)";
      case 7:
        return tabs + "if (!" + name() + "(" + name() + ", " + name() + "))";
      case 8:
        return tabs + name() + " = " + name() + "(" + name() + ", " + name() + ");";
      case 9:
        return tabs + name() + "->" + name() + " = " + name() + ";";
      case 10:
        return tabs + "for (i = 0; i < " + name() + "; i++) {";
      case 11:
        return tabs + "return " + name() + ";";
      case 12:
        return tabs + "case " + name() + ":";
      case 13:
        return tabs + "int " + name() + ";";
      case 14:
        return tabs + "/* " + name() + " " + name() + " of the " + name() + " */";
      case 15:
        return tabs + "ret = " + name() + "(" + name() + "->" + name() + ");";
      case 16:
        return tabs + "if (" + name() + " < 0 || " + name() + " > " +
               std::to_string(random_.below(4096)) + ")";
      case 17:
        return tabs + name() + "(" + name() + ");";
      case 18:
        return tabs + "unsigned char " + name() + "[" + std::to_string(8 << random_.below(6)) +
               "];";
      case 19:
        return tabs + "size_t " + name() + " = 0;";
      case 20:
        return tabs + "return -1;";
      case 21:
        return tabs + "ERR_raise(ERR_LIB_" + name() + ", " + name() + ");";
      case 22:
        return tabs + "{";
      default:
        return tabs + "free(" + name() + ");";
    }
  }

  // One function: signature, braces, 4 to 60 statements.
  std::vector<std::string> function() {
    std::vector<std::string> lines;
    lines.push_back((random_.below(3) == 0 ? "int " : "static int ") + name() + "_" + name() +
                    std::to_string(random_.below(100000)) + "(" + name() + " *" + name() +
                    ", int " + name() + ")");
    lines.push_back("{");
    const std::size_t body = 4 + random_.below(57);
    for (std::size_t k = 0; k < body; ++k) lines.push_back(statement());
    if (random_.below(2) == 0) {
      lines.push_back(" err:");
      lines.push_back("\tfree(" + name() + ");");
    }
    lines.push_back("\treturn ret;");
    lines.push_back("}");
    lines.push_back("");
    return lines;
  }

  // The start of a source file: the same licence text everywhere, then includes.
  std::vector<std::string> file_head() {
    std::vector<std::string> lines = {
        "/*",
        " * Copyright 1995-2023 The Library Project Authors. All Rights Reserved.",
        " *",
        " * Licensed under the Apache License 2.0 (the \"License\").  You may not use",
        " * this file except in compliance with the License.  You can obtain a copy",
        " * in the file LICENSE in the source distribution or at",
        " * https://www.example.org/source/license.html",
        " */",
        ""};
    const std::size_t includes = 2 + random_.below(8);
    for (std::size_t k = 0; k < includes; ++k) lines.push_back("#include \"" + name() + ".h\"");
    lines.push_back("");
    return lines;
  }

 private:
  XorshiftRandom& random_;
  std::vector<std::string> names_;
};

using Block = std::vector<std::string>;

void append(std::vector<std::string>& lines, const Block& block) {
  for (const std::string& line : block) lines.push_back(line + "\n");
}

// Old: files of functions. New: each function kept, edited (lines replaced, added and
// removed), deleted or moved further on, with new functions and files added between.
void make_releases(XorshiftRandom& random, std::vector<std::string>& old_lines,
                   std::vector<std::string>& new_lines) {
  CodeWriter code(random);
  std::vector<Block> blocks;  // file heads and functions in order
  std::size_t total = 0;
  while (total < 860000) {
    blocks.push_back(code.file_head());
    total += blocks.back().size();
    const std::size_t functions = 3 + random.below(40);
    for (std::size_t f = 0; f < functions && total < 860000; ++f) {
      blocks.push_back(code.function());
      total += blocks.back().size();
    }
  }
  for (const Block& block : blocks) append(old_lines, block);

  std::vector<Block> moving;
  for (const Block& block : blocks) {
    const std::size_t fate = random.below(100);
    if (fate < 68 || block.front() == "/*") {
      append(new_lines, block);
    } else if (fate < 84) {
      Block edited;
      for (const std::string& line : block) {
        const std::size_t r = random.below(100);
        if (r < 12) {
          edited.push_back(code.statement());
        } else if (r < 15) {
          // removed
        } else {
          edited.push_back(line);
          if (r < 20) edited.push_back(code.statement());
        }
      }
      append(new_lines, edited);
    } else if (fate < 92) {
      // deleted
    } else {
      moving.push_back(block);
    }
    if (!moving.empty() && random.below(20) == 0) {
      append(new_lines, moving.front());
      moving.erase(moving.begin());
    }
    const std::size_t added = random.below(100) < 41 ? 1 + random.below(2) : 0;
    for (std::size_t k = 0; k < added; ++k) append(new_lines, code.function());
    if (random.below(400) == 0) append(new_lines, code.file_head());
  }
  for (const Block& block : moving) append(new_lines, block);
}

bool write_lines(const char* path, const std::vector<std::string>& lines) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  for (const std::string& line : lines) std::fwrite(line.data(), 1, line.size(), out);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: engine_input_gen replace1|replace10|insdel|few|values50|shuffled|"
                 "reversed|releases OLD NEW\n");
    return 2;
  }
  const std::string kind = argv[1];
  XorshiftRandom random(0x2545F4914F6CDD1Dull);
  std::vector<std::string> old_lines, new_lines;
  if (kind == "replace1" || kind == "replace10") {
    const std::size_t n = 1000000;
    const std::size_t every = kind == "replace1" ? 100 : 10;
    old_lines.reserve(n);
    for (std::size_t i = 0; i < n; ++i) old_lines.push_back(random_line(random));
    new_lines = old_lines;
    // Spread evenly, each replaced line in a random place of its stretch.
    for (std::size_t start = 0; start < n; start += every) {
      new_lines[start + random.below(every)] = random_line(random);
    }
  } else if (kind == "insdel") {
    const std::size_t n = 200000;
    for (std::size_t i = 0; i < n; ++i) old_lines.push_back(random_line(random));
    std::vector<char> deleted(n, 0), inserted_before(n, 0);
    for (int k = 0; k < 1000; ++k) deleted[random.below(n)] = 1;
    for (int k = 0; k < 1000; ++k) inserted_before[random.below(n)] = 1;
    for (std::size_t i = 0; i < n; ++i) {
      if (inserted_before[i]) new_lines.push_back(random_line(random));
      if (!deleted[i]) new_lines.push_back(old_lines[i]);
    }
  } else if (kind == "few" || kind == "values50") {
    const std::size_t kinds = kind == "few" ? 100 : 50;
    const std::size_t n = kind == "few" ? 100000 : 200000;
    std::vector<std::string> distinct;
    distinct.reserve(kinds);
    for (std::size_t k = 0; k < kinds; ++k) distinct.push_back(random_line(random));
    for (std::size_t k = 0; k < n; ++k) old_lines.push_back(distinct[random.below(kinds)]);
    for (std::size_t k = 0; k < n; ++k) new_lines.push_back(distinct[random.below(kinds)]);
  } else if (kind == "shuffled" || kind == "reversed") {
    const std::size_t n = 200000;
    for (std::size_t i = 0; i < n; ++i) old_lines.push_back(random_line(random));
    new_lines = old_lines;
    if (kind == "reversed") {
      std::reverse(new_lines.begin(), new_lines.end());
    } else {
      for (std::size_t i = n - 1; i > 0; --i)
        std::swap(new_lines[i], new_lines[random.below(i + 1)]);
    }
  } else if (kind == "releases") {
    make_releases(random, old_lines, new_lines);
  } else {
    std::fprintf(stderr, "engine_input_gen: unknown kind %s\n", argv[1]);
    return 2;
  }
  if (!write_lines(argv[2], old_lines) || !write_lines(argv[3], new_lines)) {
    std::perror("engine_input_gen");
    return 1;
  }
  return 0;
}
