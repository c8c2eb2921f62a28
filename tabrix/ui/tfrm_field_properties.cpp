#include "tabrix/ui/tfrm_field_properties.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tabrix/core/convert.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/numeric_key_filter.h"
#include "tabrix/ui/numeric_type_choice.h"

namespace tabrix {

TfrmFieldProperties::TfrmFieldProperties(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFieldProperties"));
  setWindowTitle(QStringLiteral("Field Properties"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  auto* digits = new NumericKeyFilter(this);
  auto edit = [&](QWidget* parent, const char* name, int maxLength, bool numeric) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    if (numeric) e->installEventFilter(digits);
    return e;
  };
  auto radio = [](QWidget* parent, const char* name, const char* caption) {
    auto* r = new QRadioButton(QString::fromLatin1(caption), parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
  };

  grpName = new QGroupBox(QStringLiteral("Field Name"), this);
  grpName->setObjectName(QStringLiteral("grpName"));
  edtName = edit(grpName, "edtName", static_cast<int>(kMaxFieldNameLength), false);
  auto* nameLayout = new QFormLayout(grpName);
  nameLayout->addRow(QStringLiteral("Name :"), edtName);

  grpFieldType = new QGroupBox(QStringLiteral("Field Type"), this);
  grpFieldType->setObjectName(QStringLiteral("grpFieldType"));
  radText = radio(grpFieldType, "radText", "Text");
  radNumeric = radio(grpFieldType, "radNumeric", "Numeric");
  radText->setChecked(true);
  auto* typeLayout = new QVBoxLayout(grpFieldType);
  typeLayout->addWidget(radText);
  typeLayout->addWidget(radNumeric);

  grpNumParms = new QGroupBox(QStringLiteral("Numeric Parameters"), this);
  grpNumParms->setObjectName(QStringLiteral("grpNumParms"));
  auto* numLayout = new QVBoxLayout(grpNumParms);
  numericType = new NumericTypeChoice(grpNumParms, numLayout);
  radPacked = numericType->radPacked;
  radZoned = numericType->radZoned;
  radBinary = numericType->radBinary;
  edtDecPlaces = edit(grpNumParms, "edtDecPlaces", 1, true);
  edtDecPlaces->setText(QStringLiteral("2"));
  auto* places = new QFormLayout;
  places->addRow(QStringLiteral("Decimal Places :"), edtDecPlaces);
  numLayout->addLayout(places);

  grpPosition = new QGroupBox(QStringLiteral("Field Position"), this);
  grpPosition->setObjectName(QStringLiteral("grpPosition"));
  edtOffset = edit(grpPosition, "edtOffset", 5, true);
  edtLength = edit(grpPosition, "edtLength", 5, true);
  auto* positionLayout = new QFormLayout(grpPosition);
  positionLayout->addRow(QStringLiteral("Offset :"), edtOffset);
  positionLayout->addRow(QStringLiteral("Length :"), edtLength);

  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  // Each box as wide as what it may hold, so a name of 30 characters and a five-digit
  // offset show whole.
  const auto fit = [](QLineEdit* e, const QString& widest) {
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(widest) + 16);
  };
  fit(edtName, QString(static_cast<int>(kMaxFieldNameLength), QLatin1Char('n')));
  fit(edtOffset, QStringLiteral("00000"));
  fit(edtLength, QStringLiteral("00000"));
  fit(edtDecPlaces, QStringLiteral("00"));

  auto* left = new QVBoxLayout;
  left->addWidget(grpFieldType);
  left->addWidget(grpPosition);
  auto* right = new QVBoxLayout;
  right->addWidget(grpNumParms);
  right->addStretch();
  auto* groups = new QHBoxLayout;
  groups->addLayout(left);
  groups->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grpName);
  layout->addLayout(groups);
  layout->addLayout(buttons);

  connect(radText, &QRadioButton::clicked, this, Handler(this, &TfrmFieldProperties::radTextClick));
  connect(radNumeric, &QRadioButton::clicked, this,
          Handler(this, &TfrmFieldProperties::radNumericClick));
  connect(cmdOK, &QPushButton::clicked, this, Handler(this, &TfrmFieldProperties::cmdOKClick));
  connect(cmdCancel, &QPushButton::clicked, this,
          Handler(this, &TfrmFieldProperties::cmdCancelClick));
  connect(this, &QDialog::rejected, this, [this] { cancelled_ = true; });  // Esc
}

void TfrmFieldProperties::Preset(const ExtractField& field) {
  edtName->setText(AnsiToQString(field.name));
  edtOffset->setText(QString::number(field.offset));
  edtLength->setText(QString::number(field.length));
  edtDecPlaces->setText(QString::number(field.decimalPlaces));
  (field.fieldType == 'N' ? radNumeric : radText)->setChecked(true);
  numericType->Set(field.numericType);
  cancelled_ = true;
}

void TfrmFieldProperties::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmFieldProperties::FormActivate() {
  grpNumParms->setVisible(!radText->isChecked());
  edtName->setFocus();
}

void TfrmFieldProperties::radTextClick() {
  grpNumParms->hide();
}

void TfrmFieldProperties::radNumericClick() {
  grpNumParms->show();
}

void TfrmFieldProperties::cmdOKClick() {
  // Empty number boxes fail the conversion; the general error box says so and the dialog
  // stays open.
  ExtractField field;
  field.offset = StrToInt(QStringToAnsi(edtOffset->text()));
  field.length = StrToInt(QStringToAnsi(edtLength->text()));
  field.decimalPlaces = StrToInt(QStringToAnsi(edtDecPlaces->text()));
  field.name = edtName->text().isEmpty() ? std::string("Field") : QStringToAnsi(edtName->text());
  field.fieldType = radText->isChecked() ? 'T' : 'N';
  field.numericType = numericType->Code();
  field_ = field;
  cancelled_ = false;
  accept();
}

void TfrmFieldProperties::cmdCancelClick() {
  cancelled_ = true;
  reject();
}

}  // namespace tabrix
