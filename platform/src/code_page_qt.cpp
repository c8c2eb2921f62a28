#include "plat/code_page_qt.h"

#include "plat/code_page.h"

namespace plat {

QString qstring_from_code_page(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    // Every character of the code page lies in the Basic Multilingual Plane.
    text += QChar(static_cast<char16_t>(code_page_to_unicode(static_cast<unsigned char>(c))));
  }
  return text;
}

std::string code_page_from_qstring(const QString& text, bool* all_mapped) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  bool all = true;
  for (const QChar ch : text) {
    // A surrogate half has no byte, so a character outside the plane becomes "??" as the
    // two halves it is made of.
    const auto byte = unicode_to_code_page(ch.unicode());
    if (!byte) all = false;
    bytes += static_cast<char>(byte.value_or('?'));
  }
  if (all_mapped != nullptr) *all_mapped = all;
  return bytes;
}

}  // namespace plat
