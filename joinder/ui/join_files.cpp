#include "joinder/ui/join_files.h"

#include <QFile>

#include "joinder/core/join.h"
#include "joinder/ui/messages.h"
#include "plat/user_seam.h"

namespace joinder {

namespace {

QString shown(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

void tell(QWidget* owner, const QString& text, const QString& caption,
          plat::MessageIcon icon = plat::MessageIcon::None) {
  plat::user().message_box({owner, text, caption, plat::MessageButtons::Ok, icon});
}

}  // namespace

void join_files(QWidget* owner, const ConcatDialogData& data) {
  std::vector<std::filesystem::path> sources(data.files.begin(), data.files.end());
  const JoinOutcome outcome = join_into(data.target, sources);
  using Kind = JoinOutcome::Kind;
  switch (outcome.kind) {
    case Kind::Joined:
      return;
    case Kind::TempNotCreated:
      tell(owner, QString::fromLatin1(temp_not_created_message), joinder_caption(),
           plat::MessageIcon::Warning);
      return;
    case Kind::SourceRefused:
    case Kind::AppendFailed:
    case Kind::SyncFailed:
      tell(owner, shown(outcome.path), QString::fromLatin1(concat_failed_caption));
      return;
    case Kind::RenameFailed:
      tell(owner, QString::fromLatin1(rename_failed_message), shown(outcome.path));
      return;
  }
}

}  // namespace joinder
