#include "tabrix/ui/tfrm_extract_parms.h"

#include <QFile>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/viewer_state.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/file_dialogs.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/tfrm_auto_plot.h"
#include "tabrix/ui/tfrm_field_properties.h"

namespace tabrix {
namespace {

constexpr int kMinimumRows = 10;

}  // namespace

TfrmExtractParms::TfrmExtractParms(QWidget* parent, ViewerState& state,
                                   const DisplaySettings& display, ExtractFieldList& list,
                                   TfrmFieldProperties& properties, TfrmAutoPlot& progress)
    : QDialog(parent),
      state_(state),
      display_(display),
      list_(list),
      properties_(properties),
      progress_(progress) {
  setObjectName(QStringLiteral("frmExtractParms"));
  setWindowTitle(QStringLiteral("Extract File List"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  grpList = new QGroupBox(QStringLiteral("Extract List"), this);
  grpList->setObjectName(QStringLiteral("grpList"));
  grdFields = new QTableWidget(kMinimumRows, 3, grpList);
  grdFields->setObjectName(QStringLiteral("grdFields"));
  grdFields->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdFields->setSelectionMode(QAbstractItemView::SingleSelection);
  grdFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdFields->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grdFields->verticalHeader()->hide();
  grdFields->setColumnWidth(0, 186);
  grdFields->setColumnWidth(1, 64);
  grdFields->setColumnWidth(2, 64);
  grdFields->horizontalHeader()->setStretchLastSection(false);
  grdFields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdFields->setMinimumWidth(186 + 64 + 64 + grdFields->verticalScrollBar()->sizeHint().width() +
                             2 * grdFields->frameWidth());
  // Ten rows show without scrolling: the layout's own hint shows about six.
  grdFields->setMinimumHeight(grdFields->horizontalHeader()->sizeHint().height() +
                              kMinimumRows * grdFields->verticalHeader()->defaultSectionSize() +
                              2 * grdFields->frameWidth());
  auto button = [](QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  cmdProperties = button(grpList, "cmdProperties", "&Properties");
  cmdDelete = button(grpList, "cmdDelete", "&Delete");
  cmdMoveUp = button(grpList, "cmdMoveUp", "Move &Up");
  cmdMoveDown = button(grpList, "cmdMoveDown", "&Move Down");
  cmdExtract = button(this, "cmdExtract", "&Extract");
  cmdClose = button(this, "cmdClose", "&Close");
  cmdExtract->setDefault(true);

  auto* listButtons = new QHBoxLayout;
  for (QPushButton* b : {cmdProperties, cmdDelete, cmdMoveUp, cmdMoveDown})
    listButtons->addWidget(b);
  auto* listLayout = new QVBoxLayout(grpList);
  listLayout->addWidget(grdFields);
  listLayout->addLayout(listButtons);
  auto* right = new QVBoxLayout;
  right->addWidget(cmdExtract);
  right->addWidget(cmdClose);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(grpList);
  layout->addLayout(right);

  connect(grdFields, &QTableWidget::currentCellChanged, this,
          Handler(this, &TfrmExtractParms::grdFieldsClick));
  connect(grdFields, &QTableWidget::cellDoubleClicked, this,
          Handler(this, &TfrmExtractParms::grdFieldsDblClick));
  connect(cmdProperties, &QPushButton::clicked, this,
          Handler(this, &TfrmExtractParms::cmdPropertiesClick));
  connect(cmdDelete, &QPushButton::clicked, this, Handler(this, &TfrmExtractParms::cmdDeleteClick));
  connect(cmdMoveUp, &QPushButton::clicked, this, Handler(this, &TfrmExtractParms::cmdMoveUpClick));
  connect(cmdMoveDown, &QPushButton::clicked, this,
          Handler(this, &TfrmExtractParms::cmdMoveDownClick));
  connect(cmdExtract, &QPushButton::clicked, this,
          [this] { RunHandler(this, [this] { cmdExtractClick(); }); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  FormCreate();
}

void TfrmExtractParms::FormCreate() {
  grdFields->setHorizontalHeaderLabels(
      {QStringLiteral("Field Name"), QStringLiteral("Offset"), QStringLiteral("Length")});
}

void TfrmExtractParms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfrmExtractParms::FormShow() {
  FillGrid();
  // Extracting needs records to read.
  cmdExtract->setEnabled(state_.fileOpen);
  if (!list_.empty()) SelectEntry(0);
}

void TfrmExtractParms::FillGrid() {
  const QSignalBlocker block(grdFields);
  const int rows = std::max<int>(kMinimumRows, static_cast<int>(list_.size()));
  grdFields->clearContents();
  grdFields->setRowCount(rows);
  for (std::size_t i = 0; i < list_.size(); ++i) {
    const ExtractField& f = list_[i];
    const int row = static_cast<int>(i);
    grdFields->setItem(row, 0, new QTableWidgetItem(AnsiToQString(f.name)));
    grdFields->setItem(row, 1, new QTableWidgetItem(QString::number(f.offset)));
    grdFields->setItem(row, 2, new QTableWidgetItem(QString::number(f.length)));
  }
}

int TfrmExtractParms::SelectedEntry() const {
  return grdFields->currentRow();
}

void TfrmExtractParms::SelectEntry(int index) {
  {
    const QSignalBlocker block(grdFields);
    grdFields->setCurrentCell(index, 0);
    grdFields->selectRow(index);
  }
  grdFieldsClick();
}

void TfrmExtractParms::grdFieldsClick() {
  if (list_.empty()) return;
  const int last = static_cast<int>(list_.size()) - 1;
  int row = grdFields->currentRow();
  if (row > last || row < 0) {
    // A blank row past the last entry (clicked or reached by the keys) is never acted on.
    row = std::clamp(row, 0, last);
    const QSignalBlocker block(grdFields);
    grdFields->setCurrentCell(row, 0);
    grdFields->selectRow(row);
  }
  cmdMoveUp->setEnabled(row != 0);
  cmdMoveDown->setEnabled(row != last);
}

void TfrmExtractParms::cmdPropertiesClick() {
  if (list_.empty()) return;
  const auto index = static_cast<std::size_t>(SelectedEntry());
  properties_.Preset(list_[index]);
  properties_.exec();
  if (properties_.Cancelled()) return;
  list_.Replace(index, properties_.Field());
  FillGrid();
  SelectEntry(static_cast<int>(index));
}

void TfrmExtractParms::grdFieldsDblClick() {
  cmdPropertiesClick();
}

void TfrmExtractParms::cmdDeleteClick() {
  if (list_.size() <= 1) return;
  const std::size_t next = list_.Delete(static_cast<std::size_t>(SelectedEntry()));
  FillGrid();
  SelectEntry(static_cast<int>(next));
}

void TfrmExtractParms::cmdMoveUpClick() {
  if (list_.empty()) return;
  const std::size_t moved = list_.MoveUp(static_cast<std::size_t>(SelectedEntry()));
  FillGrid();
  SelectEntry(static_cast<int>(moved));
}

void TfrmExtractParms::cmdMoveDownClick() {
  if (list_.empty()) return;
  const std::size_t moved = list_.MoveDown(static_cast<std::size_t>(SelectedEntry()));
  FillGrid();
  SelectEntry(static_cast<int>(moved));
}

void TfrmExtractParms::cmdExtractClick() {
  if (!state_.fileOpen || list_.empty()) return;
  const std::string path = AskSaveFileName(
      this, QStringLiteral("Tabrix Extract Destination"), ProposedExtractName(state_.fileName),
      QStringLiteral("Text Files (*.txt);;PRN Files (*.prn);;CSV Files (*.csv)"),
      QStringLiteral("txt"));
  if (path.empty()) return;
  if (!FileUnchanged()) return;
  const ProgressFn progress = progress_.Begin(QStringLiteral("Creating Extract. Please Wait"));
  // The window goes whether the extract was written or failed.
  struct Hide {
    TfrmAutoPlot& window;
    ~Hide() { window.End(); }
  } hide{progress_};
  if (!WriteExtractFile(state_, list_, path, display_.characterSet, progress, progress_.Stop())) {
    WarningBox(this, QStringLiteral("The extract was stopped: %1 was not written, and a file of "
                                    "that name that was there before is as it was.")
                         .arg(QFile::decodeName(QByteArray::fromStdString(path))));
  }
  accept();
}

}  // namespace tabrix
