#include "tabrix/ui/general_error_box.h"

#include <QString>

#include "tabrix/ui/message_boxes.h"

namespace tabrix {

void ShowGeneralError(QWidget* owner, const std::exception& error) {
  ErrorBox(owner, QString::fromLocal8Bit(error.what()));
}

}  // namespace tabrix
