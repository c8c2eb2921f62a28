// TfrmMain: opening data files and the history of the File menu.
#include <filesystem>
#include <string>

#include <QAction>
#include <QFile>

#include "plat/message_box.h"
#include "tabrix/core/record_commands.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/tfrm_main.h"

namespace tabrix {

// --- files ---------------------------------------------------------------------------

void TfrmMain::Open1Click() {
  const QString chosen = services_.ChooseDataFile ? services_.ChooseDataFile(this) : QString();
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
  if (!tabrix::OpenDataFile(state_, name)) {
    plat::message_box(this, QStringLiteral("Error Opening File"), QStringLiteral("Error"),
                      plat::MessageButtons::Ok, plat::MessageIcon::Error);
    client->update();
    return;
  }
  Q_EMIT RecordTypesListEmptied();
  RecordOpenedFile(history_, name);
  settings_.WriteHistory(history_);
  BuildHistoryList();
  SetNavigationEnabled(true);
  DisplayBuffer();
}

void TfrmMain::BuildHistoryList() {
  for (int i = 0; i < 4; ++i) {
    QAction* entry = HistoryItems[static_cast<std::size_t>(i)];
    const std::string& name = history_[static_cast<std::size_t>(i)];
    entry->setVisible(!name.empty());
    entry->setText(QFile::decodeName(QByteArray::fromStdString(HistoryCaption(i, name))));
  }
  HistorySeparator->setVisible(!history_[0].empty());
}

void TfrmMain::ChooseHistory(int index) {
  const std::string name = history_[static_cast<std::size_t>(index)];
  if (name.empty()) return;
  state_.fileName = name;
  OpenDataFile();
  if (index == 0 || !state_.fileOpen) return;
  const int changed = MoveChosenEntryToTop(history_, index);
  settings_.WriteHistory(history_, changed);
  BuildHistoryList();
}

void TfrmMain::History1Click() {
  ChooseHistory(0);
}
void TfrmMain::History2Click() {
  ChooseHistory(1);
}
void TfrmMain::History3Click() {
  ChooseHistory(2);
}
void TfrmMain::History4Click() {
  ChooseHistory(3);
}

}  // namespace tabrix
