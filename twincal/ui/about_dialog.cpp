#include "twincal/ui/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace twincal {

QString program_title() {
  return QStringLiteral("Twincal v1.26(32)");
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ABOUT_DIALOG"));
  setWindowTitle(QStringLiteral("About TWINCAL"));
  auto* title = new QLabel(program_title(), this);
  title->setObjectName(QStringLiteral("106"));
  auto* description = new QLabel(
      QStringLiteral("Compares two text files side by side and writes the merged file."), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(description);
  layout->addWidget(buttons);
}

}  // namespace twincal
