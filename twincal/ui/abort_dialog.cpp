#include "twincal/ui/abort_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace twincal {

AbortDialog::AbortDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ABORTDLG"));
  setWindowTitle(QStringLiteral("Twincal"));
  setWindowModality(Qt::ApplicationModal);
  auto* printing = new QLabel(QStringLiteral("Printing text"), this);
  auto* press = new QLabel(QStringLiteral("Press Cancel to terminate"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("2"));
  cancel->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &AbortDialog::abort);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printing, 0, Qt::AlignHCenter);
  layout->addWidget(press, 0, Qt::AlignHCenter);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  setFocusProxy(cancel);
}

void AbortDialog::abort() {
  aborted_ = true;
  hide();
}

void AbortDialog::reject() {
  abort();
}

void AbortDialog::closeEvent(QCloseEvent* event) {
  // Any command from the dialog cancels, the window's close button and Escape too.
  abort();
  event->accept();
}

}  // namespace twincal
