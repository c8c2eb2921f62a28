#pragma once
// Turning the tool's byte strings into text for the screen and back: lines are bytes of
// the platform code page; paths are the file system's bytes.

#include <string>
#include <string_view>

#include <QString>

namespace twincal {

QString display_text(std::string_view bytes);

QString path_text(const std::string& path);
std::string path_bytes(const QString& path);

}  // namespace twincal
