#include "twincal/ui/file_dialogs.h"

#include <QFileInfo>

#include "plat/user_seam.h"

namespace twincal {

QStringList file_filters() {
  // "*.*" would hide every file without a dot here; "All files" shows them all.
  return {
      QStringLiteral("C programs (*.c)"),       QStringLiteral("C header files (*.h)"),
      QStringLiteral("C++ programs (*.cpp)"),   QStringLiteral("C++ header files (*.h)"),
      QStringLiteral("All files (*)"),          QStringLiteral("Pascal programs (*.pas)"),
      QStringLiteral("Basic programs (*.bas)"), QStringLiteral("Text files (*.txt)"),
      QStringLiteral("Backup files (*.bak)"),
  };
}

file_dialog_record::file_dialog_record(kind what) : kind_(what), filter_(file_filters().front()) {}

QString file_dialog_record::ask(QWidget* owner) {
  const QString filters = file_filters().join(QStringLiteral(";;"));
  QString chosen_filter = filter_;
  // The platform's default dialog titles.
  QString path =
      kind_ == kind::open
          ? plat::user().open_file_name(owner, QString(), folder_, filters, &chosen_filter)
          : plat::user().save_file_name(owner, QString(), folder_, filters, &chosen_filter);
  if (path.isEmpty()) return {};
  if (!chosen_filter.isEmpty()) filter_ = chosen_filter;
  folder_ = QFileInfo(path).absolutePath();
  return path;
}

}  // namespace twincal
