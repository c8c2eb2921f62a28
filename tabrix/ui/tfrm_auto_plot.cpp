#include "tabrix/ui/tfrm_auto_plot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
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
  setModal(false);
  setFixedSize(217, 79);
  labProcess = new QLabel(this);
  labProcess->setObjectName(QStringLiteral("labProcess"));
  labProcess->setAlignment(Qt::AlignCenter);
  prgBar = new QProgressBar(this);
  prgBar->setObjectName(QStringLiteral("prgBar"));
  prgBar->setRange(0, 100);
  prgBar->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(labProcess);
  layout->addWidget(prgBar);
}

ProgressFn TfrmAutoPlot::Begin(const QString& label) {
  labProcess->setText(label);
  prgBar->setValue(0);
  show();
  raise();
  // Let it paint once; input waits until the command is done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
  return BarProgress(prgBar);
}

void TfrmAutoPlot::End() {
  hide();
}

}  // namespace tabrix
