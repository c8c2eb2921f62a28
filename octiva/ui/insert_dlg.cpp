#include "octiva/ui/insert_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "octiva/framework/data_exchange.h"
#include "octiva/ui/dialog_controls.h"
#include "octiva/ui/octiva_title.h"

namespace octiva {

CInsertDlg::CInsertDlg(QWidget* parent)
    : QDialog(parent),
      count_edit_(new QLineEdit(QStringLiteral("1"))),
      value_edit_(new QLineEdit(QStringLiteral("0"))) {
  setObjectName(QStringLiteral("134"));
  setWindowTitle(QStringLiteral("Insert"));
  count_edit_->setObjectName(QStringLiteral("1008"));
  value_edit_->setObjectName(QStringLiteral("1009"));

  auto* form = new QFormLayout;
  auto* count_label = new QLabel(QStringLiteral("&Number of bytes:"));
  count_label->setBuddy(count_edit_);
  auto* value_label = new QLabel(QStringLiteral("Initial &value:"));
  value_label->setBuddy(value_edit_);
  form->addRow(count_label, count_edit_);
  form->addRow(value_label, value_edit_);

  auto* buttons = ok_cancel_buttons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  count_edit_->selectAll();
  count_edit_->setFocus();
}

void CInsertDlg::accept() {
  const std::optional<std::int32_t> count = exchange_integer(count_edit_, octiva_title());
  if (!count) return;
  const std::optional<std::int32_t> value = exchange_integer(value_edit_, octiva_title());
  if (!value || !validate_range(value_edit_, *value, 0, 255, octiva_title())) return;
  count_ = *count;
  value_ = static_cast<std::uint8_t>(*value);
  QDialog::accept();
}

}  // namespace octiva
