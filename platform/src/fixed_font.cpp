#include "plat/fixed_font.h"

#include <QFontDatabase>
#include <QHash>

namespace plat {
namespace {

// Looking a family up walks the whole font database; a tool asks for the same few faces
// again and again (every repaint after a settings change), so the answers are kept.
bool have_fixed_family(const QString& face) {
  static QHash<QString, bool> known;
  const auto found = known.constFind(face);
  if (found != known.constEnd()) return *found;
  const bool have = QFontDatabase::hasFamily(face) && QFontDatabase::isFixedPitch(face);
  known.insert(face, have);
  return have;
}

}  // namespace

QFont fixed_font(const QString& face, int point_size) {
  QFont font = !face.isEmpty() && have_fixed_family(face)
                   ? QFont(face)
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  if (point_size > 0) font.setPointSize(point_size);
  return font;
}

}  // namespace plat
