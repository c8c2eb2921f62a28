#include "plat/file_name_qt.h"

namespace plat {
namespace {

constexpr char16_t escape_base = 0xDC00;

bool is_escaped_byte(char16_t unit) {
  return unit >= escape_base + 0x80 && unit <= escape_base + 0xFF;
}

// The length of the valid UTF-8 sequence at `at`, 0 when none starts there, and its code
// point. Overlong forms, surrogates and values past U+10FFFF are not valid.
int utf8_sequence(const QByteArray& bytes, qsizetype at, char32_t& code) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

QString file_name_from_bytes(const QByteArray& bytes) {
  QString name;
  name.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t code = 0;
    const int length = utf8_sequence(bytes, at, code);
    if (length == 0) {
      name.append(
          QChar(static_cast<char16_t>(escape_base + static_cast<unsigned char>(bytes[at]))));
      ++at;
      continue;
    }
    const char32_t one[] = {code};
    name.append(QString::fromUcs4(one, 1));
    at += length;
  }
  return name;
}

QByteArray file_name_to_bytes(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype done = 0;  // characters before this are in `bytes`
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    if (!is_escaped_byte(unit)) continue;
    bytes.append(name.mid(done, i - done).toUtf8());
    bytes.append(static_cast<char>(unit - escape_base));
    done = i + 1;
  }
  bytes.append(name.mid(done).toUtf8());
  return bytes;
}

QString shown_file_name(const QString& name) {
  QString shown = name;
  for (QChar& c : shown)
    if (is_escaped_byte(c.unicode())) c = QChar::ReplacementCharacter;
  return shown;
}

}  // namespace plat
