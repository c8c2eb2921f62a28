#include "tabrix/ui/file_dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "plat/user_seam.h"

namespace tabrix {

QString FilterSuffix(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

std::string AskSaveFileName(QWidget* owner, const QString& caption, const std::string& proposed,
                            const QString& filter, const QString& defaultSuffix) {
  QString selected;
  QString name = plat::user().save_file_name(
      owner, caption, QFile::decodeName(QByteArray::fromStdString(proposed)), filter, &selected);
  if (name.isEmpty()) return {};
  if (QFileInfo(name).suffix().isEmpty()) {
    const QString suffix = FilterSuffix(selected);
    name += QLatin1Char('.') + (suffix.isEmpty() ? defaultSuffix : suffix);
  }
  return QFile::encodeName(name).toStdString();
}

std::string AskOpenFileName(QWidget* owner, const QString& caption, const std::string& proposed,
                            const QString& filter) {
  const QString name = plat::user().open_file_name(
      owner, caption, QFile::decodeName(QByteArray::fromStdString(proposed)), filter, nullptr);
  return name.isEmpty() ? std::string() : QFile::encodeName(name).toStdString();
}

}  // namespace tabrix
