#include "joinder/ui/concat_dialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

#include "joinder/core/file_checks.h"
#include "joinder/ui/about_dialog.h"
#include "joinder/ui/dialog_units.h"
#include "joinder/ui/messages.h"
#include "plat/user_seam.h"

namespace joinder {

namespace {

bool entry_exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

ConcatDialog::ConcatDialog(QWidget* owner, const ConcatDialogData& data)
    : QDialog(owner), files_(data.files) {
  setObjectName(QStringLiteral("101"));
  setWindowTitle(QStringLiteral("Concatenate Files"));
  setFixedSize(dialog_units(*this, 0, 0, 217, 113).size());

  auto* to_label = new QLabel(QStringLiteral("&To"), this);
  to_label->setGeometry(dialog_units(*this, 4, 3, 20, 8));
  target_ = new QLineEdit(this);
  target_->setObjectName(QStringLiteral("1001"));
  target_->setGeometry(dialog_units(*this, 4, 13, 148, 13));
  to_label->setBuddy(target_);

  auto* copy_label = new QLabel(QStringLiteral("&Copy"), this);
  copy_label->setGeometry(dialog_units(*this, 4, 32, 23, 8));
  file_list_ = new QListWidget(this);
  file_list_->setObjectName(QStringLiteral("1000"));
  file_list_->setGeometry(dialog_units(*this, 4, 46, 148, 60));
  file_list_->setSortingEnabled(false);
  file_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Paths are longer than the list is wide and often differ only in their last part:
  // each is shortened in its middle so its file name shows, and shown whole on hover.
  file_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  file_list_->setTextElideMode(Qt::ElideMiddle);
  copy_label->setBuddy(file_list_);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setGeometry(dialog_units(*this, 161, 6, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("2"));
  cancel->setGeometry(dialog_units(*this, 161, 23, 50, 14));
  auto* about = new QPushButton(QStringLiteral("&About..."), this);
  about->setObjectName(QStringLiteral("1004"));
  about->setGeometry(dialog_units(*this, 161, 45, 50, 14));

  for (const auto& file : data.files) {
    const QString shown = QFile::decodeName(QByteArray::fromStdString(file));
    auto* item = new QListWidgetItem(shown, file_list_);
    item->setToolTip(shown);
  }
  if (!data.files.empty())
    target_->setText(QFile::decodeName(QByteArray::fromStdString(data.files.front())));

  connect(ok, &QPushButton::clicked, this, &ConcatDialog::on_ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(about, &QPushButton::clicked, this, &ConcatDialog::on_about);
}

QString ConcatDialog::target_text() const {
  return target_->text();
}

std::filesystem::path ConcatDialog::target_path() const {
  const QString text = target_->text();
  // A name that is not valid in the locale's encoding shows with replacement marks and
  // would come back as other bytes: a selected file's name, as shown, means that file.
  for (const auto& file : files_)
    if (QFile::decodeName(QByteArray::fromStdString(file)) == text) return file;
  std::filesystem::path typed = QFile::encodeName(text).toStdString();
  // A bare name goes beside the selected files, not into whatever folder the host was
  // started in.
  if (typed.is_relative() && !files_.empty())
    return std::filesystem::path(files_.front()).parent_path() / typed;
  return typed;
}

void ConcatDialog::on_ok() {
  const QString name = target_->text();
  if (name.isEmpty()) {
    plat::user().beep();
    return;
  }
  const std::filesystem::path path = target_path();
  if (can_open_for_writing(path)) {
    if (plat::user().message_box({this, QString::fromLatin1(overwrite_question), joinder_caption(),
                                  plat::MessageButtons::YesNoDefaultNo,
                                  plat::MessageIcon::Question}) != plat::MessageAnswer::Yes)
      return;
  } else if (can_open_for_reading(path) || entry_exists(path)) {
    // Whatever is there and cannot be written (a read-only file, one another program
    // holds, a folder, a FIFO) is not replaced behind the user's back.
    plat::user().message_box({this, QString::fromLatin1(read_only_message), joinder_caption(),
                              plat::MessageButtons::Ok, plat::MessageIcon::Information});
    return;
  }
  accept();
}

void ConcatDialog::on_about() {
  AboutDialog about(this);
  about.exec();
}

int run_concat_dialog(QWidget* owner, ConcatDialogData& data) {
  ConcatDialog dialog(owner, data);
  if (dialog.exec() != QDialog::Accepted) return 2;
  data.target = dialog.target_path().string();
  return 1;
}

}  // namespace joinder
