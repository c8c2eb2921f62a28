#include "tabrix/ui/tfrm_splash.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tabrix {

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setModal(true);
  setFixedSize(306, 200);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(4);
  auto* maker = new QLabel(QStringLiteral("Orvane"), panel);
  QFont makerFont(QStringLiteral("Arial"));
  makerFont.setBold(true);
  maker->setFont(makerFont);
  maker->setStyleSheet(QStringLiteral("color: black"));
  auto* product = new QLabel(QStringLiteral("Tabrix"), panel);
  QFont productFont(QStringLiteral("Times New Roman"));
  productFont.setStyleHint(QFont::Serif);
  productFont.setPixelSize(48);
  productFont.setBold(true);
  product->setFont(productFont);
  product->setStyleSheet(QStringLiteral("color: navy"));
  product->setAlignment(Qt::AlignCenter);
  cmdOK = new QPushButton(QStringLiteral("&OK"), panel);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdOK->setVisible(false);

  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(12, 12, 12, 12);
  inner->addWidget(maker);
  inner->addStretch();
  inner->addWidget(product);
  inner->addStretch();
  inner->addWidget(cmdOK, 0, Qt::AlignHCenter);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(3000);
  connect(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  Timer1->start();
}

void TfrmSplash::Timer1Timer() {
  // Ends the start-up showing; from now on the window is the About box and waits for OK.
  Timer1->stop();
  accept();
  hide();
  cmdOK->setVisible(true);
}

}  // namespace tabrix
