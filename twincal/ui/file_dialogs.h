#pragma once
// The File 1, File 2 and Write dialogs. Each keeps its own folder and its own chosen
// filter; all three offer the same filter list, the first entry chosen at start.

#include <QString>
#include <QStringList>

class QWidget;

namespace twincal {

// The filter list, in the dialogs' order.
QStringList file_filters();

class file_dialog_record {
 public:
  enum class kind { open, save };
  explicit file_dialog_record(kind what);

  // The chosen path, or empty for Cancel. The chosen file's folder becomes the folder the
  // dialog opens in next time.
  QString ask(QWidget* owner);

  const QString& folder() const { return folder_; }

 private:
  kind kind_;
  QString folder_;
  QString filter_;
};

}  // namespace twincal
