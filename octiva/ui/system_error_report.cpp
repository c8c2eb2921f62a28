#include "octiva/ui/system_error_report.h"

#include "plat/user_seam.h"

namespace octiva {

QString system_error_text(const QString& system_text, const QString& command) {
  const QString reason = system_text.isEmpty() ? QStringLiteral("Unknown Error") : system_text;
  return command.isEmpty() ? reason : command + QStringLiteral("\r\n") + reason;
}

void show_system_error(QWidget* owner, const QString& caption, const QString& system_text,
                       const QString& command) {
  plat::user().message_box({owner, system_error_text(system_text, command), caption,
                            plat::MessageButtons::Ok, plat::MessageIcon::None});
}

}  // namespace octiva
