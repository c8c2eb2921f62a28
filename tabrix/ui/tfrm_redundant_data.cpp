#include "tabrix/ui/tfrm_redundant_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "tabrix/core/redundant_data.h"
#include "tabrix/core/viewer_state.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/tfrm_auto_plot.h"

namespace tabrix {

TfrmRedundantData::TfrmRedundantData(QWidget* parent, ViewerState& state,
                                     const DisplaySettings& display,
                                     std::function<void(const std::vector<std::string>&)> report)
    : QDialog(parent), state_(state), display_(display), report_(std::move(report)) {
  setObjectName(QStringLiteral("frmRedundantData"));
  setWindowTitle(QStringLiteral("Redundant Data Analysis"));
  // No system buttons: the dialog ends through its own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  auto* text = new QLabel(QStringLiteral("Press the 'Analyze' button to begin the redundant data "
                                         "scan.  This process may take a while!"),
                          this);
  text->setWordWrap(true);
  prgBar = new QProgressBar(this);
  prgBar->setObjectName(QStringLiteral("prgBar"));
  prgBar->setRange(0, 100);
  prgBar->setTextVisible(false);
  prgBar->hide();
  cmdAnalyze = new QPushButton(QStringLiteral("&Analyze"), this);
  cmdAnalyze->setObjectName(QStringLiteral("cmdAnalyze"));
  cmdAnalyze->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdAnalyze);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(prgBar);
  layout->addLayout(buttons);
  setFixedWidth(340);

  connect(cmdAnalyze, &QPushButton::clicked, this, [this] {
    RunHandler(this, [this] { cmdAnalyzeClick(); });
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &TfrmRedundantData::reject);  // Esc as well
}

void TfrmRedundantData::reject() {
  if (stopper_.Running()) {
    stopper_.Request();
    return;
  }
  QDialog::reject();
}

void TfrmRedundantData::cmdAnalyzeClick() {
  if (!FileUnchanged()) return;
  prgBar->setValue(0);
  prgBar->show();
  cmdAnalyze->setEnabled(false);  // while the scan runs only Cancel (and Escape) act
  const StopFn stop = stopper_.Start();
  std::vector<std::string> lines;
  try {
    lines = RunRedundantDataAnalysis(state_, display_, BarProgress(prgBar), stop);
  } catch (...) {
    stopper_.Finish();
    cmdAnalyze->setEnabled(true);
    throw;
  }
  stopper_.Finish();
  cmdAnalyze->setEnabled(true);
  report_(lines);
  prgBar->hide();
}

}  // namespace tabrix
