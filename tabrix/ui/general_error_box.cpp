#include "tabrix/ui/general_error_box.h"

#include <QString>

#include "plat/message_box.h"

namespace tabrix {

void ShowGeneralError(QWidget* owner, const std::exception& error) {
  plat::message_box(owner, QString::fromLocal8Bit(error.what()), QStringLiteral("Error"),
                    plat::MessageButtons::Ok, plat::MessageIcon::Error);
}

}  // namespace tabrix
