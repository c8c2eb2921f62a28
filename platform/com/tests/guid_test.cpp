#include "plat/com/guid.h"

#include <gtest/gtest.h>

namespace plat::com {
namespace {

TEST(Guid, ParsesAndFormatsTheRegistrySpelling) {
  const auto guid = parse_guid("{B2D4ADE0-0C85-11cf-872F-444553540000}");
  ASSERT_TRUE(guid);
  EXPECT_EQ(guid->Data1, 0xB2D4ADE0U);
  EXPECT_EQ(guid->Data2, 0x0C85);
  EXPECT_EQ(guid->Data3, 0x11CF);
  EXPECT_EQ(guid->Data4[0], 0x87);
  EXPECT_EQ(guid->Data4[1], 0x2F);
  EXPECT_EQ(guid->Data4[2], 0x44);
  EXPECT_EQ(guid->Data4[7], 0x00);
  EXPECT_EQ(format_guid(*guid), "{B2D4ADE0-0C85-11CF-872F-444553540000}");
  EXPECT_EQ(parse_guid(format_guid(*guid)), guid);
  EXPECT_EQ(format_guid(IID_IContextMenu), "{000214E4-0000-0000-C000-000000000046}");
}

TEST(Guid, RefusesAnythingButTheBracedForm) {
  for (const char* text :
       {"", "B2D4ADE0-0C85-11cf-872F-444553540000", "{B2D4ADE0-0C85-11cf-872F-44455354000}",
        "{B2D4ADE0-0C85-11cf-872F-4445535400000}", "{B2D4ADE0-0C85-11cf-872F_444553540000}",
        "{B2D4ADG0-0C85-11cf-872F-444553540000}", "{B2D4ADE0-0C85-11cf-872F-444553540000]"})
    EXPECT_FALSE(parse_guid(text)) << text;
}

}  // namespace
}  // namespace plat::com
