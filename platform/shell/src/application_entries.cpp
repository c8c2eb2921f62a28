#include <QProcess>
#include <QString>
#include <QStringList>

#include "integration_files.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

namespace fs = std::filesystem;

namespace {

struct Tool {
  const char* program;
  const char* name;
  const char* generic_name;
  const char* comment;
  const char* mime_types;  // empty: the tool claims no type
};

constexpr Tool tools[] = {
    {"octiva", "Octiva", "Hex Editor", "Edit any file byte by byte", "application/octet-stream;"},
    {"tabrix", "Tabrix", "Record File Viewer", "View and analyse files of fixed-length records",
     ""},
    {"twincal", "Twincal", "Compare and Merge", "Compare two text files and merge them",
     "text/plain;"},
};

fs::path entry_path(const IntegrationPlaces& places, const Tool& tool) {
  return applications_folder(places) / ("filetools-" + std::string(tool.program) + ".desktop");
}

}  // namespace

fs::path applications_folder(const IntegrationPlaces& places) {
  return places.data_home / "applications";
}

std::vector<IntegrationFile> application_entries(const IntegrationPlaces& places) {
  std::vector<IntegrationFile> files;
  for (const Tool& tool : tools) {
    const fs::path program = places.programs / tool.program;
    std::error_code error;
    if (!fs::exists(program, error)) continue;
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + std::string(tool.name) +
                        "\nGenericName=" + tool.generic_name + "\nComment=" + tool.comment +
                        "\nExec=" + desktop_exec_line(program, " %F") +
                        "\nTryExec=" + key_file_value(program.string()) +
                        "\nTerminal=false\nCategories=Utility;\n";
    if (tool.mime_types[0] != '\0') entry += "MimeType=" + std::string(tool.mime_types) + "\n";
    files.push_back({entry_path(places, tool), entry, 0644});
  }
  return files;
}

std::vector<fs::path> application_entry_paths(const IntegrationPlaces& places) {
  std::vector<fs::path> paths;
  for (const Tool& tool : tools) paths.push_back(entry_path(places, tool));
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
