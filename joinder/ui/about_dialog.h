#pragma once
// "About Joinder": the description, version and copyright from the library's own version
// block; a field whose value cannot be read keeps its placeholder.

#include <filesystem>

#include <QDialog>

namespace joinder {

class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  // `module` is the library's file; by default the one this code was loaded from.
  explicit AboutDialog(QWidget* owner, const std::filesystem::path& module = {});
};

}  // namespace joinder
