#include "framework_services.h"

#include <QFileDialog>
#include <QMessageBox>

FrameworkServices FrameworkServices::interactive() {
  FrameworkServices services;
  services.ask_save_changes = [](QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
      case QMessageBox::Yes:
        return SaveAnswer::Yes;
      case QMessageBox::No:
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
