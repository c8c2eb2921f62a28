#include "tabrix/ui/tfrm_record_types.h"

#include <vector>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "tabrix/core/convert.h"
#include "tabrix/core/display_settings.h"
#include "tabrix/core/record_types.h"
#include "tabrix/core/settings.h"
#include "tabrix/core/viewer_state.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/numeric_key_filter.h"
#include "tabrix/ui/tfrm_auto_plot.h"

namespace tabrix {

TfrmRecordTypes::TfrmRecordTypes(QWidget* parent, ViewerState& state,
                                 const DisplaySettings& display, SettingsStore& settings)
    : QDialog(parent), state_(state), display_(display), settings_(settings) {
  setObjectName(QStringLiteral("frmRecordTypes"));
  setWindowTitle(QStringLiteral("Record Types"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  grpField = new QGroupBox(QStringLiteral("Record type field"), this);
  grpField->setObjectName(QStringLiteral("grpField"));
  edtOffset = new QLineEdit(grpField);
  edtOffset->setObjectName(QStringLiteral("edtOffset"));
  edtOffset->setMaxLength(5);
  edtLength = new QLineEdit(grpField);
  edtLength->setObjectName(QStringLiteral("edtLength"));
  edtLength->setMaxLength(2);
  // edtOffsetKeyPress: the digit filter of both boxes.
  auto* digits = new NumericKeyFilter(this);
  edtOffset->installEventFilter(digits);
  edtLength->installEventFilter(digits);
  auto* offsetLabel = new QLabel(QStringLiteral("Field offset :"), grpField);
  offsetLabel->setBuddy(edtOffset);
  auto* lengthLabel = new QLabel(QStringLiteral("Field length :"), grpField);
  lengthLabel->setBuddy(edtLength);
  auto* fieldLayout = new QGridLayout(grpField);
  fieldLayout->addWidget(offsetLabel, 0, 0);
  fieldLayout->addWidget(edtOffset, 0, 1);
  fieldLayout->addWidget(lengthLabel, 1, 0);
  fieldLayout->addWidget(edtLength, 1, 1);

  grpTypes = new QGroupBox(QStringLiteral("Record types"), this);
  grpTypes->setObjectName(QStringLiteral("grpTypes"));
  lstRecordTypes = new QListWidget(grpTypes);
  lstRecordTypes->setObjectName(QStringLiteral("lstRecordTypes"));
  lstRecordTypes->setSelectionMode(QAbstractItemView::MultiSelection);  // a click toggles
  auto* hint = new QLabel(QStringLiteral("Select all record types to be included in serach and "
                                         "browse operations"),
                          grpTypes);
  hint->setWordWrap(true);
  labStopped = new QLabel(grpTypes);
  labStopped->setObjectName(QStringLiteral("labStopped"));
  labStopped->setWordWrap(true);
  labStopped->hide();
  auto* typesLayout = new QVBoxLayout(grpTypes);
  typesLayout->addWidget(lstRecordTypes);
  typesLayout->addWidget(labStopped);
  typesLayout->addWidget(hint);

  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdBuildList = new QPushButton(QStringLiteral("&Build List"), this);
  cmdBuildList->setObjectName(QStringLiteral("cmdBuildList"));
  cmdBuildList->setAutoDefault(false);
  prgBar = new QProgressBar(this);
  prgBar->setObjectName(QStringLiteral("prgBar"));
  prgBar->setRange(0, 100);
  prgBar->setTextVisible(false);
  prgBar->hide();

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdBuildList);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(grpField);
  left->addWidget(grpTypes);
  top->addLayout(left);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(prgBar);
  resize(420, 360);

  connect(cmdOK, &QPushButton::clicked, this, Handler(this, &TfrmRecordTypes::cmdOKClick));
  connect(cmdCancel, &QPushButton::clicked, this, &TfrmRecordTypes::reject);  // Esc as well
  connect(cmdBuildList, &QPushButton::clicked, this,
          Handler(this, &TfrmRecordTypes::cmdBuildListClick));
  connect(lstRecordTypes, &QListWidget::itemSelectionChanged, this,
          Handler(this, &TfrmRecordTypes::lstRecordTypesClick));
}

void TfrmRecordTypes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfrmRecordTypes::FormShow() {
  edtOffset->setText(QString::number(state_.RTOffset));
  edtLength->setText(QString::number(state_.RTLength));
}

void TfrmRecordTypes::CheckOffsets() {
  // An empty box fails the conversion; the general error box reports it.
  const std::int32_t offset = StrToInt(QStringToAnsi(edtOffset->text()));
  const std::int32_t length = StrToInt(QStringToAnsi(edtLength->text()));
  state_.RTOffset = offset;
  state_.RTLength = length;
  settings_.WriteInteger("RTOffset", offset);
  settings_.WriteInteger("RTLength", length);
}

void TfrmRecordTypes::cmdBuildListClick() {
  CheckOffsets();
  if (const auto error = CheckRecordTypeField(state_.RTOffset, state_.RTLength, state_.LRECL)) {
    ErrorBox(this, AnsiToQString(*error));
    return;
  }
  if (!FileUnchanged()) return;
  prgBar->setValue(0);
  prgBar->show();
  EmptyList();
  // While the scan runs only Cancel (and Escape) act.
  cmdOK->setEnabled(false);
  cmdBuildList->setEnabled(false);
  std::int32_t stoppedAfter = -1;
  std::optional<std::string> error;
  const StopFn stop = stopper_.Start();
  try {
    error = BuildRecordTypeTable(state_, BarProgress(prgBar), stop, &stoppedAfter);
  } catch (...) {
    stopper_.Finish();
    cmdOK->setEnabled(true);
    cmdBuildList->setEnabled(true);
    throw;
  }
  stopper_.Finish();
  cmdOK->setEnabled(true);
  cmdBuildList->setEnabled(true);
  if (error) {
    prgBar->hide();
    ErrorBox(this, AnsiToQString(*error));
    return;
  }
  labStopped->setVisible(stoppedAfter >= 0);
  if (stoppedAfter >= 0) labStopped->setText(AnsiToQString(ScanStoppedText(stoppedAfter)));
  {
    const QSignalBlocker block(lstRecordTypes);
    for (const std::string& line :
         RecordTypeListLines(state_.RecordTypeTable, display_.characterSet)) {
      auto* item = new QListWidgetItem(QString::fromStdString(line), lstRecordTypes);
      item->setSelected(true);
    }
  }
  prgBar->hide();
}

void TfrmRecordTypes::lstRecordTypesClick() {
  if (lstRecordTypes->count() == 0) return;
  std::vector<bool> selected(static_cast<std::size_t>(lstRecordTypes->count()));
  for (int i = 0; i < lstRecordTypes->count(); ++i)
    selected[static_cast<std::size_t>(i)] = lstRecordTypes->item(i)->isSelected();
  ApplyRecordTypeSelection(state_, selected);
}

void TfrmRecordTypes::cmdOKClick() {
  if (RecordTypesOK(state_)) EmptyList();
  CheckOffsets();
  accept();
}

void TfrmRecordTypes::EmptyList() {
  const QSignalBlocker block(lstRecordTypes);
  lstRecordTypes->clear();
  labStopped->hide();
}

void TfrmRecordTypes::reject() {
  if (stopper_.Running()) {
    stopper_.Request();
    return;
  }
  QDialog::reject();
}

}  // namespace tabrix
