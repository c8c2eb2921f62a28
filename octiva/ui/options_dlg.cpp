#include "octiva/ui/options_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "octiva/core/octiva_settings.h"
#include "octiva/framework/data_exchange.h"
#include "octiva/ui/dialog_controls.h"
#include "octiva/ui/editor_browse.h"
#include "octiva/ui/octiva_title.h"
#include "plat/message_box.h"

namespace octiva {

COptionsDlg::COptionsDlg(QWidget* parent)
    : QDialog(parent),
      hex_(named(new QRadioButton(QStringLiteral("&Hex")), 1000)),
      decimal_(named(new QRadioButton(QStringLiteral("&Decimal")), 1001)),
      upper_(named(new QCheckBox(QStringLiteral("&Show characters 0x80 - 0xff")), 1002)),
      fixed_(named(new QCheckBox(QStringLiteral("&Fixed columns:")), 1003)),
      columns_(named(new QLineEdit, 1004)),
      editor_(named(new QLineEdit, 1025)),
      browse_(named(new QPushButton(QStringLiteral("&Browse...")), 1026)) {
  setObjectName(QStringLiteral("133"));
  setWindowTitle(QStringLiteral("Options"));

  auto* address = new QGroupBox(QStringLiteral("Address"));
  auto* address_layout = new QVBoxLayout(address);
  address_layout->addWidget(hex_);
  address_layout->addWidget(decimal_);

  auto* columns_row = new QHBoxLayout;
  columns_row->addWidget(fixed_);
  columns_row->addWidget(columns_);
  columns_->setMaximumWidth(80);
  columns_row->addStretch();

  auto* editor_label = new QLabel(QStringLiteral("&Text editor:"));
  editor_label->setBuddy(editor_);
  auto* editor_row = new QHBoxLayout;
  editor_row->addWidget(editor_);
  editor_row->addWidget(browse_);

  auto* buttons = ok_cancel_buttons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(address);
  layout->addWidget(upper_);
  layout->addLayout(columns_row);
  layout->addWidget(editor_label);
  layout->addLayout(editor_row);
  layout->addWidget(buttons);

  connect(fixed_, &QCheckBox::clicked, this, &COptionsDlg::OnFixedColumnsClicked);
  connect(browse_, &QPushButton::clicked, this, &COptionsDlg::OnBrowse);
}

void COptionsDlg::SetFrom(const OctivaSettings& settings) {
  (settings.hex_address != 0 ? hex_ : decimal_)->setChecked(true);
  upper_->setChecked(settings.upper_characters != 0);
  fixed_->setChecked(settings.fixed_columns != 0);
  columns_->setText(QString::number(settings.fixed_columns));
  columns_->setEnabled(fixed_->isChecked());
  editor_->setText(QString::fromLocal8Bit(settings.text_editor));
}

void COptionsDlg::OnFixedColumnsClicked(bool on) {
  columns_->setEnabled(on);
  columns_->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
  if (on) columns_->setFocus();
}

void COptionsDlg::OnBrowse() {
  const QString path = browse_for_editor(this, editor_->text());
  if (!path.isEmpty()) editor_->setText(path);
}

void COptionsDlg::accept() {
  if (!exchange_integer(columns_, octiva_title())) return;
  QDialog::accept();
}

void COptionsDlg::ApplyTo(OctivaSettings& settings) const {
  settings.hex_address = hex_->isChecked() ? 1 : 0;
  settings.upper_characters = upper_->isChecked() ? 1 : 0;
  settings.fixed_columns =
      fixed_->isChecked() ? parse_dialog_integer(columns_->text()).value_or(0) : 0;
  settings.text_editor = editor_->text().toLocal8Bit().toStdString();
}

}  // namespace octiva
