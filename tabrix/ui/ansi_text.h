#pragma once
// Byte strings of the platform code page (Windows-1252) as Qt text.

#include <string_view>

#include <QString>

namespace tabrix {

// Converts Windows-1252 bytes. With `cellSafe`, bytes that have no glyph of their own (the
// control codes and the five unassigned bytes) become a white square (CellCharacter), so
// that every byte still takes one character cell of the dump.
QString AnsiToQString(std::string_view bytes, bool cellSafe = false);

// And back: characters outside Windows-1252 become "?".
std::string QStringToAnsi(const QString& text);

}  // namespace tabrix
