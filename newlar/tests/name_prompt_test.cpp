#include "newlar/core/name_prompt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stream_fixtures.h"

namespace {

using newlar::testing::contents_of;
using newlar::testing::FilePtr;
using newlar::testing::stream_with;

std::vector<std::string> all_words(const std::string& typed) {
  FilePtr in = stream_with(typed);
  std::vector<std::string> words;
  while (auto word = newlar::read_word(in.get())) words.push_back(*word);
  return words;
}

TEST(ReadWord, ReadsWhiteSpaceDelimitedWordsLikePercentS) {
  struct Case {
    std::string typed;
    std::vector<std::string> words;
  };
  const std::string long_name(5000, 'n');
  const Case cases[] = {
      {"in.txt\nout.txt\n", {"in.txt", "out.txt"}},
      {"  in.txt   out.txt", {"in.txt", "out.txt"}},
      {"\t\n\v\f in.txt\n\n  out.txt  \n", {"in.txt", "out.txt"}},
      // A name typed on a DOS-style console ends at the CR.
      {"in.txt\r\nout.txt\r\n", {"in.txt", "out.txt"}},
      {"my file.txt", {"my", "file.txt"}},
      {"", {}},
      {" \n\t \n", {}},
      // No fixed field: long names come back whole.
      {long_name + " x", {long_name, "x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(all_words(c.typed), c.words) << ::testing::PrintToString(c.typed);
  }
}

TEST(ReadWord, LeavesTheDelimiterUnread) {
  FilePtr in = stream_with("name\nrest");
  EXPECT_EQ(newlar::read_word(in.get()), "name");
  EXPECT_EQ(std::fgetc(in.get()), '\n');
}

TEST(PromptForName, PromptsThenReadsOneWord) {
  FilePtr in = stream_with("  first second\n");
  FilePtr out = stream_with("");
  EXPECT_EQ(newlar::prompt_for_name(in.get(), out.get(), "Enter input filename:\n"), "first");
  EXPECT_EQ(newlar::prompt_for_name(in.get(), out.get(), "Enter output filename:\n"), "second");
  EXPECT_EQ(newlar::prompt_for_name(in.get(), out.get(), "Enter output filename:\n"), std::nullopt);
  EXPECT_EQ(contents_of(out.get()),
            "Enter input filename:\nEnter output filename:\nEnter output filename:\n");
}

}  // namespace
