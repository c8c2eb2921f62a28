// TfrmMain: opening data files and the history of the File menu.
#include <filesystem>
#include <string>

#include <QAction>
#include <QFile>
#include <QLabel>

#include "plat/user_seam.h"
#include "tabrix/core/record_commands.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/tfrm_main.h"

namespace tabrix {
namespace {

// The name as a menu shows it on one line of reasonable width: a name from the registry
// can hold line breaks or be far longer than any path. The stored name stays as it is.
QString HistoryMenuCaption(int index, const std::string& name) {
  constexpr qsizetype kLongest = 160;
  QString shown = QFile::decodeName(QByteArray::fromStdString(name));
  for (QChar& c : shown) {
    if (c.category() == QChar::Other_Control) c = QChar(0xFFFD);
  }
  if (shown.size() > kLongest) {
    shown = shown.left(kLongest / 2 - 1) + QChar(0x2026) + shown.right(kLongest / 2);
  }
  // Only the digit is the access key.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 ").arg(index + 1) + shown;
}

}  // namespace

// --- files ---------------------------------------------------------------------------

void TfrmMain::Open1Click() {
  const QString chosen = plat::user().open_file_name(this, QStringLiteral("Data File"), QString(),
                                                     QStringLiteral("All Files (*)"), nullptr);
  if (chosen.isEmpty()) return;
  OpenNamedFile(chosen);
}

bool TfrmMain::OpenNamedFile(const QString& path) {
  return OpenFileName(QFile::encodeName(path).toStdString());
}

bool TfrmMain::OpenFileName(const std::string& path) {
  // File names are kept as the file system's bytes, so that any name opens again from
  // the history.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  state_.fileName = error ? path : absolute.lexically_normal().string();
  OpenDataFile();
  return state_.fileOpen;
}

void TfrmMain::OpenDataFile() {
  state_.file.reset();
  state_.fileOpen = false;
  SetNavigationEnabled(false);
  const std::string name = state_.fileName;
  std::string reason;
  if (!tabrix::OpenDataFile(state_, name, reason)) {
    // Nothing is open now: the title and the status bar must not go on naming the file
    // and record shown before.
    setWindowTitle(QStringLiteral("Orvane Tabrix V2.0"));
    for (std::size_t i = 1; i < barStatusPanels.size(); ++i) barStatusPanels[i]->clear();
    client->update();
    ErrorBox(this, QStringLiteral("Error Opening File\n") + QString::fromLocal8Bit(reason));
    return;
  }
  EmptyRecordTypesList();
  settings_.FileOpened(name);
  BuildHistoryList();
  SetNavigationEnabled(true);
  DisplayBuffer();
}

bool TfrmMain::FileUnchanged() {
  if (!state_.fileOpen || !state_.file) return true;
  std::error_code error;
  const std::int64_t size = state_.file->size(error);
  // A file that grew still holds every record counted at open; only a shorter one leaves
  // records that would read as empty or half.
  if (size >= state_.FileSize) return true;
  const QString name = QFile::decodeName(QByteArray::fromStdString(state_.fileName));
  const QString now = size < 0 ? QString::fromLocal8Bit(error.message())
                               : QStringLiteral("it now holds %1 bytes").arg(size);
  ErrorBox(this,
           QStringLiteral("%1 was shortened by another program while it was open: it held "
                          "%2 bytes when it was opened, %3.\nIt is opened again as it is now.")
               .arg(name)
               .arg(state_.FileSize)
               .arg(now));
  OpenDataFile();
  return false;
}

void TfrmMain::BuildHistoryList() {
  for (int i = 0; i < 4; ++i) {
    QAction* entry = HistoryItems[static_cast<std::size_t>(i)];
    const std::string& name = settings_.HistoryEntries()[static_cast<std::size_t>(i)];
    entry->setVisible(!name.empty());
    entry->setText(HistoryMenuCaption(i, name));
  }
  HistorySeparator->setVisible(!settings_.HistoryEntries()[0].empty());
}

void TfrmMain::ChooseHistory(int index) {
  const std::string name = settings_.HistoryEntries()[static_cast<std::size_t>(index)];
  if (name.empty()) return;
  state_.fileName = name;
  OpenDataFile();
  if (index == 0 || !state_.fileOpen) return;
  settings_.HistoryEntryOpened(index);
  BuildHistoryList();
}

}  // namespace tabrix
