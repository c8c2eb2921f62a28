#include "tabrix/ui/tfrm_num_plot_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tabrix/core/convert.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/numeric_key_filter.h"
#include "tabrix/ui/numeric_type_choice.h"

namespace tabrix {

TfrmNumPlotOptions::TfrmNumPlotOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmNumPlotOptions"));
  setWindowTitle(QStringLiteral("Numeric Plot Options"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  grpFieldParms = new QGroupBox(QStringLiteral("Field Parameters"), this);
  grpFieldParms->setObjectName(QStringLiteral("grpFieldParms"));
  auto* fieldLayout = new QVBoxLayout(grpFieldParms);
  numericType = new NumericTypeChoice(grpFieldParms, fieldLayout);
  radPacked = numericType->radPacked;
  radZoned = numericType->radZoned;
  radBinary = numericType->radBinary;
  edtDecPlaces = new QLineEdit(QStringLiteral("2"), grpFieldParms);
  edtDecPlaces->setObjectName(QStringLiteral("edtDecPlaces"));
  edtDecPlaces->setMaxLength(1);
  edtDecPlaces->installEventFilter(new NumericKeyFilter(edtDecPlaces));
  auto* placesLabel = new QLabel(QStringLiteral("Decimal Places :"), grpFieldParms);
  placesLabel->setBuddy(edtDecPlaces);
  auto* places = new QHBoxLayout;
  places->addWidget(placesLabel);
  places->addWidget(edtDecPlaces);
  fieldLayout->addLayout(places);

  grpOptions = new QGroupBox(QStringLiteral("Analysis Options"), this);
  grpOptions->setObjectName(QStringLiteral("grpOptions"));
  chkMinMax = new QCheckBox(QStringLiteral("Minimum/Maximum Search"), grpOptions);
  chkMinMax->setObjectName(QStringLiteral("chkMinMax"));
  chkAverage = new QCheckBox(QStringLiteral("Average Value"), grpOptions);
  chkAverage->setObjectName(QStringLiteral("chkAverage"));
  chkContents = new QCheckBox(QStringLiteral("Contents Analysis"), grpOptions);
  chkContents->setObjectName(QStringLiteral("chkContents"));
  for (QCheckBox* box : {chkMinMax, chkAverage, chkContents}) box->setChecked(true);
  auto* optionsLayout = new QVBoxLayout(grpOptions);
  optionsLayout->addWidget(chkMinMax);
  optionsLayout->addWidget(chkAverage);
  optionsLayout->addWidget(chkContents);

  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* groups = new QHBoxLayout;
  groups->addWidget(grpFieldParms);
  groups->addWidget(grpOptions);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);

  connect(cmdOK, &QPushButton::clicked, this, Handler(this, &TfrmNumPlotOptions::cmdOKClick));
  connect(cmdCancel, &QPushButton::clicked, this,
          Handler(this, &TfrmNumPlotOptions::cmdCancelClick));
  connect(this, &QDialog::rejected, this, [this] { cancelled_ = true; });  // Esc
}

void TfrmNumPlotOptions::Preset(const NumericPlotPreset& preset) {
  numericType->Set(preset.typeCode);
  edtDecPlaces->setText(QString::number(preset.decimalPlaces));
  cancelled_ = true;
}

void TfrmNumPlotOptions::cmdOKClick() {
  // An empty box fails the conversion and the dialog stays open.
  const std::int32_t places = StrToInt(QStringToAnsi(edtDecPlaces->text()));
  options_.typeCode = numericType->Code();
  options_.decimalPlaces = places;
  options_.minMax = chkMinMax->isChecked();
  options_.average = chkAverage->isChecked();
  options_.contents = chkContents->isChecked();
  cancelled_ = false;
  accept();
}

void TfrmNumPlotOptions::cmdCancelClick() {
  cancelled_ = true;
  reject();
}

}  // namespace tabrix
