#include "plat/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, MapsBytesBothWays) {
  struct Case {
    unsigned char byte;
    char32_t character;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {'A', U'A'},    {0x7F, 0x007F}, {0x80, 0x20AC},
      {0x8A, 0x0160}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9F, 0x0178},
      {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::code_page_to_unicode(c.byte), c.character) << int{c.byte};
    EXPECT_EQ(plat::unicode_to_code_page(c.character), c.byte) << int{c.byte};
  }
}

TEST(CodePage, UnassignedBytesAndCharacters) {
  for (unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_FALSE(plat::code_page_assigns(byte));
    EXPECT_EQ(plat::code_page_to_unicode(byte), char32_t{byte});
    EXPECT_EQ(plat::unicode_to_code_page(byte), std::nullopt) << int{byte};
  }
  for (char32_t c :
       {char32_t{0x80}, char32_t{0x9F}, char32_t{0x100}, char32_t{0x20AD}, char32_t{0x1F600}}) {
    EXPECT_EQ(plat::unicode_to_code_page(c), std::nullopt) << static_cast<unsigned>(c);
  }
  int assigned = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    if (!plat::code_page_assigns(b)) continue;
    ++assigned;
    EXPECT_EQ(plat::unicode_to_code_page(plat::code_page_to_unicode(b)), b) << byte;
  }
  EXPECT_EQ(assigned, 251);
}

}  // namespace
