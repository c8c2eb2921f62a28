#include "octiva/framework/recent_file_list.h"

#include <QFileInfo>

#include "plat/file_name_qt.h"
#include "plat/registry.h"

namespace octiva {

namespace {

std::string entry_name(int index) {
  return "File" + std::to_string(index + 1);
}

}  // namespace

void CRecentFileList::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  files_.removeAll(absolute);
  files_.prepend(absolute);
  while (files_.size() > size_) files_.removeLast();
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < files_.size()) files_.removeAt(index);
}

void CRecentFileList::ReadList() {
  files_.clear();
  auto key = plat::RegistryKey::open(plat::RegistryRoot::CurrentUser, key_);
  if (!key) return;
  for (int i = 0; i < size_; ++i) {
    const std::optional<std::string> value = key->get_string(entry_name(i));
    if (value && !value->empty())
      files_.append(plat::file_name_from_bytes(QByteArray::fromStdString(*value)));
  }
}

void CRecentFileList::WriteList() const {
  std::error_code error;
  auto key = plat::RegistryKey::create(plat::RegistryRoot::CurrentUser, key_, error);
  if (!key) return;
  std::vector<plat::RegistryValueEntry> entries;
  for (int i = 0; i < size_; ++i) {
    const QByteArray path = i < files_.size() ? plat::file_name_to_bytes(files_[i]) : QByteArray();
    if (i < files_.size())
      entries.push_back({entry_name(i), plat::RegistryValue::from_string(path.toStdString())});
    else
      key->delete_value(entry_name(i), error);
  }
  key->set_many(entries, error);
}

}  // namespace octiva
