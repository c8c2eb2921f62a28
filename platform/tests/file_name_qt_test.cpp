#include "plat/file_name_qt.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(FileNameQt, EveryNameComesBackAsItsBytesAndShowsWithReplacementMarks) {
  struct Case {
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"plain.bin", QStringLiteral("plain.bin")},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", QStringLiteral("caf\u00E9 \u20AC \U0001F600")},
      {"bad\xFF.bin", QStringLiteral("bad\uFFFD.bin")},
      {"latin1-caf\xE9", QStringLiteral("latin1-caf\uFFFD")},
      {"lone\x80tail", QStringLiteral("lone\uFFFDtail")},
      {"overlong\xC0\xAF", QStringLiteral("overlong\uFFFD\uFFFD")},
      {"surrogate\xED\xA0\x80", QStringLiteral("surrogate\uFFFD\uFFFD\uFFFD")},
      {"beyond\xF4\x90\x80\x80", QStringLiteral("beyond\uFFFD\uFFFD\uFFFD\uFFFD")},
      {"cut\xE2\x82", QStringLiteral("cut\uFFFD\uFFFD")},
      {"\xE2\x82\xE2\x82\xAC", QStringLiteral("\uFFFD\uFFFD\u20AC")},
  };
  for (const Case& c : cases) {
    const QString kept = file_name_from_bytes(c.bytes);
    EXPECT_EQ(file_name_to_bytes(kept), c.bytes) << c.bytes.toHex().constData();
    EXPECT_EQ(shown_file_name(kept), c.shown) << c.bytes.toHex().constData();
  }
  // A valid name is its plain characters, as every other Qt function reads it.
  EXPECT_EQ(file_name_from_bytes("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_NE(file_name_from_bytes("a\xFF"), file_name_from_bytes("a\xFE"));
}

}  // namespace
}  // namespace plat
