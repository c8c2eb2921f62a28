#pragma once
// What every octiva dialog builds the same way: controls named by their resource
// identifiers, and the OK (1) and Cancel (2) buttons wired to accept and reject.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>

namespace octiva {

template <typename W>
W* named(W* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

inline QDialogButtonBox* ok_cancel_buttons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  named(buttons->button(QDialogButtonBox::Ok), 1);
  named(buttons->button(QDialogButtonBox::Cancel), 2);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace octiva
