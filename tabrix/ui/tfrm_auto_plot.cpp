#include "tabrix/ui/tfrm_auto_plot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tabrix {

ProgressFn BarProgress(QProgressBar* bar) {
  return [bar](int value) {
    if (bar->value() == value) return;
    bar->setValue(value);
    // The program works without processing input while it scans; only the bar is
    // painted.
    bar->repaint();
  };
}

TfrmAutoPlot::TfrmAutoPlot(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAutoPlot"));
  setWindowTitle(QStringLiteral("Plotting Field Contents"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // While a scan runs only this window takes input: its Cancel is the one command.
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(217, 110);
  labProcess = new QLabel(this);
  labProcess->setObjectName(QStringLiteral("labProcess"));
  labProcess->setAlignment(Qt::AlignCenter);
  prgBar = new QProgressBar(this);
  prgBar->setObjectName(QStringLiteral("prgBar"));
  prgBar->setRange(0, 100);
  prgBar->setTextVisible(false);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(labProcess);
  layout->addWidget(prgBar);
  layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
  connect(cmdCancel, &QPushButton::clicked, this, &TfrmAutoPlot::reject);
}

void TfrmAutoPlot::reject() {
  if (stopper_.Running()) stopper_.Request();
}

ProgressFn TfrmAutoPlot::Begin(const QString& label) {
  labProcess->setText(label);
  prgBar->setValue(0);
  stop_ = stopper_.Start();
  show();
  raise();
  // Let it paint once; input waits until the command is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
  return BarProgress(prgBar);
}

void TfrmAutoPlot::End() {
  stopper_.Finish();
  hide();
}

}  // namespace tabrix
