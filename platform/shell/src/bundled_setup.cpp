#include "plat/shell/bundled_setup.h"

#include <string>
#include <vector>

namespace plat::shell {

namespace fs = std::filesystem;

std::optional<fs::path> bundled_setup_information(const fs::path& program) {
  const fs::path prefix = program.parent_path().parent_path();
  std::vector<fs::path> places;
#ifdef FILETOOLS_INSTALL_LIBDIR
  places.push_back(fs::path(FILETOOLS_INSTALL_LIBDIR).is_absolute()
                       ? fs::path(FILETOOLS_INSTALL_LIBDIR) / "filetools"
                       : prefix / FILETOOLS_INSTALL_LIBDIR / "filetools");
#endif
  places.push_back(prefix / "lib" / "filetools");
#ifdef FILETOOLS_LIBRARY_ARCHITECTURE
  places.push_back(prefix / "lib" / FILETOOLS_LIBRARY_ARCHITECTURE / "filetools");
#endif
  places.push_back(prefix / "joinder");  // the build tree
  for (const auto& place : places) {
    const fs::path inf = place / "Joinder.inf";
    std::error_code error;
    if (fs::is_regular_file(inf, error)) return inf;
  }
  return std::nullopt;
}

}  // namespace plat::shell
