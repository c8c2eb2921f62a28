#include "octiva/framework/error_report.h"

#include "octiva/core/file_exception.h"
#include "plat/message_box.h"

namespace octiva {

void report_file_error(QWidget* owner, const CFileException& error, const QString& caption) {
  plat::message_box(owner, QString::fromLocal8Bit(error.message()), caption,
                    plat::MessageButtons::Ok, plat::MessageIcon::Warning);
}

}  // namespace octiva
