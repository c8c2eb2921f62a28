#include "tabrix/ui/numeric_type_choice.h"

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tabrix/core/numeric_field.h"

namespace tabrix {
namespace {

struct ZonedSign {
  char code;
  const char* caption;
};

// The sign box's items, in their order.
constexpr std::array<ZonedSign, 4> kZonedSigns{{
    {kZonedType, "In the last byte's zone"},
    {kZonedLeadingType, "In the first byte's zone"},
    {kZonedSignFirstType, "Separate, before the digits"},
    {kZonedSignLastType, "Separate, after the digits"},
}};

}  // namespace

NumericTypeChoice::NumericTypeChoice(QWidget* group, QVBoxLayout* layout) : QObject(group) {
  auto radio = [group](const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, group);
    r->setObjectName(QString::fromLatin1(name));
    return r;
  };
  radPacked = radio("radPacked", QStringLiteral("Packed Decimal"));
  radZoned = radio("radZoned", QStringLiteral("Zoned Numeric"));
  radBinary = radio("radBinary", QStringLiteral("Binary"));
  radPacked->setChecked(true);

  cboSign = new QComboBox(group);
  cboSign->setObjectName(QStringLiteral("cboSign"));
  for (const ZonedSign& sign : kZonedSigns) cboSign->addItem(QString::fromLatin1(sign.caption));
  chkSigned = new QCheckBox(QStringLiteral("Si&gned (two's complement)"), group);
  chkSigned->setObjectName(QStringLiteral("chkSigned"));

  auto* zonedSign = new QFormLayout;
  zonedSign->setContentsMargins(20, 0, 0, 0);
  zonedSign->addRow(QStringLiteral("S&ign :"), cboSign);
  auto* binarySign = new QVBoxLayout;
  binarySign->setContentsMargins(20, 0, 0, 0);
  binarySign->addWidget(chkSigned);

  layout->addWidget(radPacked);
  layout->addWidget(radZoned);
  layout->addLayout(zonedSign);
  layout->addWidget(radBinary);
  layout->addLayout(binarySign);

  for (QRadioButton* r : {radPacked, radZoned, radBinary})
    connect(r, &QRadioButton::toggled, this, [this] { EnableSignBoxes(); });
  EnableSignBoxes();
}

void NumericTypeChoice::Set(char code) {
  std::size_t sign = 0;
  for (std::size_t i = 0; i < kZonedSigns.size(); ++i)
    if (kZonedSigns[i].code == code) sign = i;
  const bool zoned = kZonedSigns[sign].code == code;
  (code == kPackedType ? radPacked : zoned ? radZoned : radBinary)->setChecked(true);
  cboSign->setCurrentIndex(static_cast<int>(sign));
  chkSigned->setChecked(code == kSignedBinaryType);
  EnableSignBoxes();
}

char NumericTypeChoice::Code() const {
  if (radPacked->isChecked()) return kPackedType;
  if (radZoned->isChecked())
    return kZonedSigns[static_cast<std::size_t>(std::max(0, cboSign->currentIndex()))].code;
  return chkSigned->isChecked() ? kSignedBinaryType : kBinaryType;
}

void NumericTypeChoice::EnableSignBoxes() {
  cboSign->setEnabled(radZoned->isChecked());
  chkSigned->setEnabled(radBinary->isChecked());
}

}  // namespace tabrix
