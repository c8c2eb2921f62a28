#include "twincal/ui/display_text.h"

#include <QByteArray>

#include "plat/code_page_qt.h"
#include "plat/file_name_qt.h"

namespace twincal {

QString display_text(std::string_view bytes) {
  return plat::qstring_from_code_page(bytes);
}

QString path_text(const std::string& path) {
  return plat::shown_file_name(
      plat::file_name_from_bytes(QByteArray(path.data(), static_cast<qsizetype>(path.size()))));
}

std::string path_bytes(const QString& path) {
  const QByteArray bytes = plat::file_name_to_bytes(path);
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace twincal
