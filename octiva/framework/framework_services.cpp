#include "octiva/framework/framework_services.h"

#include <QFileDialog>

#include "plat/message_box.h"

namespace octiva {

FrameworkServices FrameworkServices::interactive() {
  FrameworkServices services;
  services.ask_save_changes = [](QWidget* owner, const QString& text, const QString& caption) {
    switch (plat::message_box(owner, text, caption, plat::MessageButtons::YesNoCancel,
                              plat::MessageIcon::Warning)) {
      case plat::MessageAnswer::Yes:
        return SaveAnswer::Yes;
      case plat::MessageAnswer::No:
        return SaveAnswer::No;
      default:
        return SaveAnswer::Cancel;
    }
  };
  services.open_file_name = [](QWidget* owner, const QString& caption) {
    return QFileDialog::getOpenFileName(owner, caption);
  };
  services.save_file_name = [](QWidget* owner, const QString& caption, const QString& suggested) {
    return QFileDialog::getSaveFileName(owner, caption, suggested);
  };
  return services;
}

}  // namespace octiva
