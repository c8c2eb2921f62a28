#include "tabrix/ui/ansi_text.h"

#include <string>

#include "plat/code_page_qt.h"
#include "tabrix/core/display_text.h"

namespace tabrix {

QString AnsiToQString(std::string_view bytes, bool cellSafe) {
  if (!cellSafe) return plat::qstring_from_code_page(bytes);
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) text += QChar(static_cast<char16_t>(CellCharacter(c)));
  return text;
}

std::string QStringToAnsi(const QString& text) {
  return plat::code_page_from_qstring(text);
}

}  // namespace tabrix
