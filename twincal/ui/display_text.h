#pragma once
// Turning the tool's byte strings into text for the screen and back: lines are bytes of
// the platform code page; paths are the file system's bytes.

#include <string>
#include <string_view>

#include <QString>

namespace twincal {

QString display_text(std::string_view bytes);

// A path as the screen shows it: bytes that are not UTF-8 as replacement marks.
QString path_text(const std::string& path);
// A path held in a QString (plat/file_name_qt.h keeps every byte of a name that is not
// UTF-8) back to its bytes.
std::string path_bytes(const QString& path);

}  // namespace twincal
