#include <QProcess>
#include <QString>
#include <QStringList>

#include "application_entry_texts.h"
#include "integration_files.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

namespace fs = std::filesystem;

namespace {

fs::path entry_path(const IntegrationPlaces& places, const char* program) {
  return applications_folder(places) / ("filetools-" + std::string(program) + ".desktop");
}

// The installed entry for the program at `program`: Exec runs it by its whole path, with
// the arguments the entry gives, and TryExec names it so.
std::string entry_for(const std::string& installed, const fs::path& program) {
  std::string out;
  std::size_t start = 0;
  while (start < installed.size()) {
    auto end = installed.find('\n', start);
    if (end == std::string::npos) end = installed.size();
    const std::string line = installed.substr(start, end - start);
    start = end + 1;
    if (line.rfind("Exec=", 0) == 0) {
      const auto blank = line.find(' ');
      out += "Exec=" + key_file_value(desktop_exec_argument(program.string())) +
             (blank == std::string::npos ? std::string{} : line.substr(blank));
    } else if (line.rfind("TryExec=", 0) == 0) {
      out += "TryExec=" + key_file_value(program.string());
    } else {
      out += line;
    }
    out += '\n';
  }
  return out;
}

}  // namespace

fs::path applications_folder(const IntegrationPlaces& places) {
  return places.data_home / "applications";
}

std::vector<IntegrationFile> application_entries(const IntegrationPlaces& places) {
  std::vector<IntegrationFile> files;
  for (const auto& entry : application_entry_texts()) {
    const fs::path program = places.programs / entry.program;
    std::error_code error;
    if (!fs::exists(program, error)) continue;
    files.push_back({entry_path(places, entry.program), entry_for(entry.text, program), 0644});
  }
  return files;
}

std::vector<fs::path> application_entry_paths(const IntegrationPlaces& places) {
  std::vector<fs::path> paths;
  for (const auto& entry : application_entry_texts())
    paths.push_back(entry_path(places, entry.program));
  return paths;
}

void update_desktop_database(const fs::path& applications) {
  std::error_code error;
  if (!fs::is_directory(applications, error)) return;
  // GNOME, Cinnamon and Xfce read the types of entries only from this cache.
  QProcess::execute(QStringLiteral("update-desktop-database"),
                    {QString::fromStdString(applications.string())});
}

}  // namespace plat::shell
