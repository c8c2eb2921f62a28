// registry_bench HOME KEYS: the registry store with KEYS keys in HKEY_CURRENT_USER, under
// FILETOOLS_HOME=HOME. Prints, one "name value" per line:
//   file_bytes      size of the root's file
//   cold_read_ms    the first read of a run (the file parsed)
//   warm_read_ms    one read afterwards (the median of many)
//   change_ms       one change: a value set, the file rewritten and synced (median)
//   write_once_ms   writing the same file once through a replacement file (median)
//   change_min_ms, write_once_min_ms   the fastest of each, less disturbed by other load
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/replacement_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

[[noreturn]] void fail(const char* what, const std::error_code& error) {
  std::fprintf(stderr, "registry_bench: %s: %s\n", what, error.message().c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: registry_bench HOME KEYS\n");
    return 2;
  }
  ::setenv("FILETOOLS_HOME", argv[1], 1);
  const int keys = std::atoi(argv[2]);
  std::error_code error;
  if (!plat::ensure_directory(plat::registry_directory(), error)) fail("folder", error);

  // Many keys with a value each: 20,000 of them make about 1.2 MB.
  plat::RegistryTree tree;
  for (int i = 0; i < keys; ++i) {
    plat::RegistryKeyData* key = tree.create("Software\\Bulk\\Key " + std::to_string(i));
    key->set_value("Count", plat::RegistryValue::from_dword(static_cast<std::uint32_t>(i)));
  }
  const std::string text = plat::format_registry(tree, "HKEY_CURRENT_USER");
  const auto file = plat::registry_file(plat::RegistryRoot::CurrentUser);
  const auto write_file = [&](const std::filesystem::path& target) {
    auto out = plat::ReplacementFile::create(target, error);
    if (!out || !out->write(text, error) || !out->commit(0600, error)) fail("write", error);
  };
  write_file(file);
  // The yardstick is written beside the store's file, not over it, so that the store's
  // file stays the one the store wrote.
  std::filesystem::path yardstick = file;
  yardstick += ".copy";
  const auto write_once = [&] { write_file(yardstick); };
  std::printf("file_bytes %zu\n", text.size());

  const std::string path = "Software\\Bulk\\Key " + std::to_string(keys / 2);
  auto start = Clock::now();
  auto key = plat::RegistryKey::open(plat::RegistryRoot::CurrentUser, path);
  if (!key || !key->get_dword("Count")) fail("cold read", error);
  std::printf("cold_read_ms %.3f\n", ms_since(start));

  std::vector<double> reads;
  for (int i = 0; i < 200; ++i) {
    start = Clock::now();
    auto value = key->get_dword("Count");
    reads.push_back(ms_since(start));
    if (!value) fail("warm read", error);
  }
  std::printf("warm_read_ms %.4f\n", median(reads));

  std::vector<double> changes;
  std::vector<double> writes;
  for (int i = 0; i < 31; ++i) {
    start = Clock::now();
    if (!key->set_dword("Count", static_cast<std::uint32_t>(1'000'000 + i), error)) {
      fail("change", error);
    }
    changes.push_back(ms_since(start));
    start = Clock::now();
    write_once();
    writes.push_back(ms_since(start));
  }
  std::printf("change_ms %.3f\n", median(changes));
  std::printf("write_once_ms %.3f\n", median(writes));
  std::printf("change_min_ms %.3f\n", *std::min_element(changes.begin(), changes.end()));
  std::printf("write_once_min_ms %.3f\n", *std::min_element(writes.begin(), writes.end()));
  return 0;
}
