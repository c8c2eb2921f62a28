#include "twincal/ui/tab_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace twincal {

// The entry is read into a buffer of ten bytes, terminator included.
constexpr int kEntryRoom = 9;

TabDialog::TabDialog(int current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TAB_DIALOG"));
  setWindowTitle(QStringLiteral("Tab size"));
  auto* label = new QLabel(QStringLiteral("Tab size:"), this);
  edit_ = new QLineEdit(QString::number(current), this);
  edit_->setObjectName(QStringLiteral("107"));
  label->setBuddy(edit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(edit_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  edit_->selectAll();
}

QString TabDialog::entry() const {
  return edit_->text().left(kEntryRoom);
}

}  // namespace twincal
