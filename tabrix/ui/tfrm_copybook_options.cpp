#include "tabrix/ui/tfrm_copybook_options.h"

#include <charconv>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tabrix/ui/numeric_key_filter.h"

namespace tabrix {

TfrmCopybookOptions::TfrmCopybookOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCopybookOptions"));
  setWindowTitle(QStringLiteral("Import Copybook"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  auto* text = new QLabel(QStringLiteral("The copybook's items replace the extract field list, "
                                         "one field per elementary item."),
                          this);
  text->setWordWrap(true);
  auto* label = new QLabel(QStringLiteral("&Record offset of the layout :"), this);
  edtOffset = new QLineEdit(QStringLiteral("0"), this);
  edtOffset->setObjectName(QStringLiteral("edtOffset"));
  edtOffset->setMaxLength(5);
  edtOffset->installEventFilter(new NumericKeyFilter(edtOffset));
  label->setBuddy(edtOffset);
  chkFiller = new QCheckBox(QStringLiteral("Keep &FILLER items as fields named FILLER"), this);
  chkFiller->setObjectName(QStringLiteral("chkFiller"));
  chkFiller->setChecked(true);
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(edtOffset);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(row);
  layout->addWidget(chkFiller);
  layout->addLayout(buttons);
  setFixedWidth(360);

  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc as well
}

CopybookOptions TfrmCopybookOptions::Options() const {
  CopybookOptions options;
  const QByteArray digits = edtOffset->text().trimmed().toLatin1();
  std::int32_t offset = 0;
  std::from_chars(digits.constData(), digits.constData() + digits.size(), offset);
  options.recordOffset = offset;
  options.keepFiller = chkFiller->isChecked();
  return options;
}

}  // namespace tabrix
