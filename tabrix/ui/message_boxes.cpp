#include "tabrix/ui/message_boxes.h"

#include "plat/user_seam.h"

namespace tabrix {

void ErrorBox(QWidget* owner, const QString& text) {
  plat::user().message_box(
      {owner, text, QStringLiteral("Error"), plat::MessageButtons::Ok, plat::MessageIcon::Error});
}

void WarningBox(QWidget* owner, const QString& text) {
  plat::user().message_box({owner, text, QStringLiteral("Warning"), plat::MessageButtons::Ok,
                            plat::MessageIcon::Warning});
}

}  // namespace tabrix
