#include "joinder/ui/about_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "joinder/core/module_state.h"
#include "joinder/core/version_strings.h"
#include "joinder/ui/dialog_units.h"
#include "plat/code_page_qt.h"

namespace joinder {

namespace {

QLabel* version_field(QWidget* dialog, const char* id, const char* placeholder, int key,
                      const std::filesystem::path& module) {
  char value[80];
  auto* field = new QLabel(dialog);
  field->setObjectName(QString::fromLatin1(id));
  field->setText(read_version_string(key, value, sizeof value, module)
                     ? plat::qstring_from_code_page(value)
                     : QString::fromLatin1(placeholder));
  return field;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner, const std::filesystem::path& module) : QDialog(owner) {
  const std::filesystem::path library = module.empty() ? module_file() : module;
  setObjectName(QStringLiteral("104"));
  setWindowTitle(QStringLiteral("About Joinder"));
  setFixedSize(dialog_units(*this, 0, 0, 220, 65).size());

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("101"));
  const int side = dialog_units(*this, 0, 0, 20, 20).width();
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(side, side));
  icon->setGeometry(dialog_units(*this, 7, 7, 20, 20));

  version_field(this, "1008", "File Description", FileDescription, library)
      ->setGeometry(dialog_units(*this, 35, 7, 180, 8));
  auto* version_label = new QLabel(QStringLiteral("Version"), this);
  const QRect label_place = dialog_units(*this, 35, 18, 28, 8);
  // The label as wide as its text in this font, the number a space after it.
  const int label_width = std::max(label_place.width(), version_label->sizeHint().width());
  version_label->setGeometry(label_place.x(), label_place.y(), label_width, label_place.height());
  const QRect field_place = dialog_units(*this, 65, 18, 150, 8);
  const int field_x = std::max(
      field_place.x(), label_place.x() + label_width + fontMetrics().horizontalAdvance(u' '));
  version_field(this, "1010", "1.2.3", FileVersion, library)
      ->setGeometry(field_x, field_place.y(), field_place.right() - field_x, field_place.height());
  version_field(this, "1009", "Copyright", LegalCopyright, library)
      ->setGeometry(dialog_units(*this, 35, 29, 180, 8));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  ok->setGeometry(dialog_units(*this, 168, 45, 45, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace joinder
