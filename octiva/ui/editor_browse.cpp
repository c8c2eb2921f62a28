#include "octiva/ui/editor_browse.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace octiva {

namespace {

class EditorFilterProxy : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetFilter(EditorFilter filter) {
    filter_ = filter;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    return editor_filter_accepts(filter_, files->fileInfo(files->index(row, 0, parent)));
  }

 private:
  EditorFilter filter_ = EditorFilter::AllExecutables;
};

}  // namespace

QStringList editor_filter_labels() {
  return {QStringLiteral("All Executable Files (*.exe,*.bat,*.cmd)"),
          QStringLiteral("Executable Files (*.exe)"), QStringLiteral("Batch Files (*.bat)"),
          QStringLiteral("All Files (*)")};
}

bool editor_filter_accepts(EditorFilter filter, const QFileInfo& entry) {
  if (entry.isDir()) return true;
  switch (filter) {
    case EditorFilter::AllExecutables:
    case EditorFilter::Executables:
      return entry.isExecutable();
    case EditorFilter::BatchFiles:
      return entry.suffix() == QStringLiteral("sh");
    case EditorFilter::AllFiles:
      break;
  }
  return true;
}

QString browse_for_editor(QWidget* owner, const QString& current) {
  QFileDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("browse"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The filtering by permission needs the dialog's own widgets, not the desktop's.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                    QFileDialog::DontResolveSymlinks);
  // Each label is followed by a pattern that lets everything through to the proxy; the
  // dialog shows the labels without it.
  const QStringList labels = editor_filter_labels();
  QStringList filters;
  for (const QString& label : labels) filters << label + QStringLiteral(" (*)");
  dialog.setNameFilters(filters);
  auto* proxy = new EditorFilterProxy(&dialog);
  dialog.setProxyModel(proxy);
  // The dialog reports the choice as it shows it, without the pattern; a dialog that
  // reports the whole filter is understood too.
  QObject::connect(&dialog, &QFileDialog::filterSelected, proxy,
                   [proxy, labels, filters](const QString& chosen) {
                     auto at = labels.indexOf(chosen);
                     if (at < 0) at = filters.indexOf(chosen);
                     if (at >= 0) proxy->SetFilter(static_cast<EditorFilter>(at));
                   });
  const QFileInfo info(current);
  if (info.isAbsolute() && info.exists()) dialog.selectFile(current);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

}  // namespace octiva
