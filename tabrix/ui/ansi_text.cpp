#include "tabrix/ui/ansi_text.h"

#include <string>

#include "plat/code_page.h"
#include "plat/code_page_qt.h"

namespace tabrix {
namespace {

constexpr char16_t kNoGlyph = 0x25A1;

}  // namespace

QString AnsiToQString(std::string_view bytes, bool cellSafe) {
  if (!cellSafe) return plat::qstring_from_code_page(bytes);
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || !plat::code_page_assigns(b)) {
      text += QChar(kNoGlyph);
      continue;
    }
    text += QChar(static_cast<char16_t>(plat::code_page_to_unicode(b)));
  }
  return text;
}

std::string QStringToAnsi(const QString& text) {
  return plat::code_page_from_qstring(text);
}

}  // namespace tabrix
