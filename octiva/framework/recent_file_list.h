#pragma once
// The recent-file list: the last few documents opened or saved, newest first, kept in
// the application's registry key under "Recent File List" as "File1", "File2", ...

#include <string>

#include <QString>
#include <QStringList>

namespace octiva {

class CRecentFileList {
 public:
  CRecentFileList(std::string app_key, int size)
      : key_(std::move(app_key) + "\\Recent File List"), size_(size) {}

  void Add(const QString& path);
  void Remove(int index);
  const QStringList& Files() const { return files_; }
  int Size() const { return size_; }

  void ReadList();
  void WriteList() const;

 private:
  std::string key_;
  int size_;
  QStringList files_;
};

}  // namespace octiva
