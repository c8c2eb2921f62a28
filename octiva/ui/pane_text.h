#pragma once
// A row's text, made of bytes of the platform code page (row_text.h), as the characters the
// window and the printed page draw for it.

#include <string>

#include <QString>

namespace octiva {

QString pane_text(const std::string& row_bytes);

}  // namespace octiva
