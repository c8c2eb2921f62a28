#include "octiva/framework/error_report.h"

#include "octiva/core/file_exception.h"
#include "plat/user_seam.h"

namespace octiva {

void report_file_error(QWidget* owner, const CFileException& error, const QString& caption) {
  plat::user().message_box({owner, QString::fromLocal8Bit(error.message()), caption,
                            plat::MessageButtons::Ok, plat::MessageIcon::Warning});
}

}  // namespace octiva
