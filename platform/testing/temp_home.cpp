#include "temp_home.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace plat::testkit {

TempHome::TempHome() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "filetools-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  home_ = dir_ / "home";
  if (const char* old = std::getenv("FILETOOLS_HOME")) {
    had_home_ = true;
    saved_home_ = old;
  }
  ::setenv("FILETOOLS_HOME", home_.c_str(), 1);
}

TempHome::~TempHome() {
  if (had_home_) {
    ::setenv("FILETOOLS_HOME", saved_home_.c_str(), 1);
  } else {
    ::unsetenv("FILETOOLS_HOME");
  }
  std::error_code ignored;
  // Tests may leave read-only files or folders behind on purpose.
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(dir_, ignored);
}

std::filesystem::path TempHome::write_file(std::string_view name, std::string_view bytes) const {
  std::filesystem::path path = dir_ / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  // One read of the size the file has (and one byte more, to meet its end), then large
  // reads of whatever follows (a file that grew meanwhile, or one that has no size): tests
  // read files of tens of megabytes, and a loop over single bytes is slow under the
  // sanitizers.
  constexpr std::size_t chunk = std::size_t{1} << 20;
  std::error_code no_size;
  const std::uintmax_t size = std::filesystem::file_size(path, no_size);
  std::size_t step = no_size ? chunk : static_cast<std::size_t>(size) + 1;
  while (in) {
    const std::size_t had = bytes.size();
    bytes.resize(had + step);
    in.read(bytes.data() + had, static_cast<std::streamsize>(step));
    bytes.resize(had + static_cast<std::size_t>(in.gcount()));
    step = chunk;
  }
  return bytes;
}

std::vector<std::string> file_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace plat::testkit
