#include "twincal/ui/display_text.h"

#include <QFile>

#include "plat/code_page_qt.h"

namespace twincal {

QString display_text(std::string_view bytes) {
  return plat::qstring_from_code_page(bytes);
}

QString path_text(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string path_bytes(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace twincal
