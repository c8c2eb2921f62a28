#include "tabrix/ui/tfrm_record_length.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tabrix/core/convert.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/numeric_key_filter.h"

namespace tabrix {

TfrmRecordLength::TfrmRecordLength(QWidget* parent, std::function<int()> lrecl,
                                   std::function<void(int)> apply)
    : QDialog(parent), lrecl_(std::move(lrecl)), apply_(std::move(apply)) {
  setObjectName(QStringLiteral("frmRecordLength"));
  setWindowTitle(QStringLiteral("Change record length"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  auto* text = new QLabel(
      QStringLiteral("Enter the new record length to use for the data display.  The file "
                     "pointer will be reset to the beginning :"),
      this);
  text->setWordWrap(true);
  auto* label = new QLabel(QStringLiteral("New record length :"), this);
  edtLRECL = new QLineEdit(this);
  edtLRECL->setObjectName(QStringLiteral("edtLRECL"));
  edtLRECL->setMaxLength(4);
  edtLRECL->installEventFilter(new NumericKeyFilter(edtLRECL));
  label->setBuddy(edtLRECL);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(edtLRECL);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(row);
  layout->addLayout(buttons);
  setFixedWidth(360);

  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc as well
  connect(cmdOK, &QPushButton::clicked, this, Handler(this, &TfrmRecordLength::cmdOKClick));
}

void TfrmRecordLength::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfrmRecordLength::FormShow() {
  edtLRECL->setText(QString::number(lrecl_()));
  edtLRECL->selectAll();
  edtLRECL->setFocus();
}

void TfrmRecordLength::cmdOKClick() {
  // An empty box fails the conversion; the general error box says so and nothing changes.
  const std::int32_t number = StrToInt(QStringToAnsi(edtLRECL->text().trimmed()));
  if (number > 0) apply_(number);
  accept();
}

}  // namespace tabrix
