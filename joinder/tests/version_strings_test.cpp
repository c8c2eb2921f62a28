#include "joinder/core/version_strings.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace joinder {
namespace {

TEST(ReadVersionString, ReadsTheLibrarysOwnBlock) {
  struct Case {
    int key;
    const char* value;
  };
  for (const Case c : {Case{FileDescription, "Concatenate Context Menu Extension"},
                       Case{FileVersion, "1, 0, 0, 1"}, Case{ProductVersion, "1, 0, 0, 1"},
                       Case{InternalName, "Joinder"}, Case{OriginalFilename, "Joinder.dll"}}) {
    char value[80];
    ASSERT_TRUE(read_version_string(c.key, value, sizeof value, JOINDER_DLL)) << c.key;
    EXPECT_STREQ(value, c.value);
  }
}

TEST(ReadVersionString, AMissingOrTooLongValueLeavesTheDestination) {
  char value[80];
  std::strcpy(value, "placeholder");
  EXPECT_FALSE(read_version_string(LegalTrademarks, value, sizeof value, JOINDER_DLL));
  EXPECT_FALSE(read_version_string(version_key_count, value, sizeof value, JOINDER_DLL));
  EXPECT_FALSE(read_version_string(-1, value, sizeof value, JOINDER_DLL));
  EXPECT_FALSE(read_version_string(FileVersion, value, sizeof value, "/no/such/Joinder.dll"));
  // "1, 0, 0, 1" is 10 characters: it needs 11 bytes.
  EXPECT_FALSE(read_version_string(FileVersion, value, 10, JOINDER_DLL));
  EXPECT_STREQ(value, "placeholder");
  EXPECT_TRUE(read_version_string(FileVersion, value, 11, JOINDER_DLL));
  EXPECT_STREQ(value, "1, 0, 0, 1");
}

}  // namespace
}  // namespace joinder
