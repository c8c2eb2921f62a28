#pragma once
// Code-page byte strings as Qt text and back (see code_page.h).

#include <string>
#include <string_view>

#include <QString>

namespace plat {

QString qstring_from_code_page(std::string_view bytes);

// Characters the code page has no byte for become "?"; `all_mapped`, when given, says
// whether there were none.
std::string code_page_from_qstring(const QString& text, bool* all_mapped = nullptr);

}  // namespace plat
