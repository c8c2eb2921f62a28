#include "joinder/ui/join_files.h"

#include <algorithm>

#include <QFile>
#include <QProgressDialog>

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
  // A long join shows how far it is and can be stopped, leaving the target as it was.
  QProgressDialog progress(QStringLiteral("Joining the files into %1").arg(shown(data.target)),
                           QStringLiteral("Cancel"), 0, 1000, owner);
  progress.setWindowTitle(joinder_caption());
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  const JoinOutcome outcome =
      join_into(data.target, sources, [&progress](std::uint64_t done, std::uint64_t total) {
        // A source lengthened meanwhile can take the count past its total.
        progress.setValue(
            total == 0 ? 1000
                       : static_cast<int>(std::min<std::uint64_t>(done * 1000 / total, 1000)));
        return !progress.wasCanceled();
      });
  progress.close();
  using Kind = JoinOutcome::Kind;
  switch (outcome.kind) {
    case Kind::Joined:
    case Kind::Cancelled:  // the user's own choice needs no box
      return;
    case Kind::TempNotCreated:
      tell(owner, QString::fromLatin1(temp_not_created_message), joinder_caption(),
           plat::MessageIcon::Warning);
      return;
    case Kind::SourceRefused:
    case Kind::AppendFailed:
    case Kind::SyncFailed:
    case Kind::CommitFailed:
      tell(owner,
           concat_failed_text(shown(outcome.path), shown(data.target),
                              QString::fromLocal8Bit(outcome.error.message())),
           QString::fromLatin1(concat_failed_caption));
      return;
    case Kind::RenameFailed:
      tell(owner, QString::fromLatin1(rename_failed_message), shown(outcome.path));
      return;
  }
}

}  // namespace joinder
