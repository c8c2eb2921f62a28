// Two random texts through run_engine with assorted options, through the middle-snake
// search or (one flag) the bit-parallel split for every stretch. Whenever the options
// keep lines exact (no -i, -b, -w, -B, -I, -t) and the texts are read as text, the hunks
// written must parse as the normal format and, applied to the old text, give the new one.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine_tuning.h"
#include "line_reading.h"
#include "normal_format_apply.h"

namespace {

void ignore_message(const char*) {}

std::string scratch;

void remove_scratch() {
  for (const char* name : {"/old", "/new", "/out"}) unlink((scratch + name).c_str());
  rmdir(scratch.c_str());
}

const std::string& scratch_dir() {
  static const std::string dir = [] {
    std::string pattern = "/tmp/fuzz-engine.XXXXXX";
    if (const char* tmp = std::getenv("TMPDIR")) pattern = std::string(tmp) + "/fuzz-engine.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    scratch = pattern;
    std::atexit(remove_scratch);
    return pattern;
  }();
  return dir;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned flags = data[0] | (data[1] << 8);
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  // The two texts are separated by the first 0xFF byte (all of it is old text without one).
  const std::size_t cut = rest.find('\xff');
  const std::string old_bytes = rest.substr(0, cut);
  const std::string new_bytes = cut == std::string::npos ? std::string() : rest.substr(cut + 1);

  const std::string& dir = scratch_dir();
  const std::string old_path = dir + "/old", new_path = dir + "/new", out_path = dir + "/out";
  write_file(old_path, old_bytes);
  write_file(new_path, new_bytes);
  unlink(out_path.c_str());

  std::vector<std::string> args{"diff"};
  const char* const letters[] = {"-a", "-H", "-i", "-b", "-w", "-t", "-T", "-B", "-s"};
  for (int bit = 0; bit < 9; ++bit) {
    if (flags & (1u << bit)) args.push_back(letters[bit]);
  }
  if (flags & (1u << 9)) args.push_back("-I^a");
  args.insert(args.end(), {"-o", out_path, old_path, new_path});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  engine::set_message_function(ignore_message);
  engine::tuning::set_search_cost_bound((flags & (1u << 10)) != 0 ? 0 : -1);
  const int result = engine::run_engine(static_cast<int>(args.size()), argv.data());
  if (result < 0 || result > 2) std::abort();

  // Lines end at LF alone; a NUL among the first 8192 bytes makes a file binary.
  const std::string old_text = engine::testing::memory_form(old_bytes);
  const std::string new_text = engine::testing::memory_form(new_bytes);
  const bool as_text =
      (flags & 1u) != 0 ||
      (std::memchr(old_bytes.data(), 0, std::min<std::size_t>(old_bytes.size(), 8192)) == nullptr &&
       std::memchr(new_bytes.data(), 0, std::min<std::size_t>(new_bytes.size(), 8192)) == nullptr);
  const bool exact =
      (flags & ((1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 7) | (1u << 9))) == 0;
  if (result == 2) std::abort();  // both inputs exist and are readable
  if (!as_text || !exact) return 0;

  if (result != (old_text == new_text ? 0 : 1)) std::abort();
  std::string hunks;  // LF line ends, as the platform's text is
  if (!read_file(out_path, hunks)) std::abort();
  if (result == 0) {
    const bool report = (flags & (1u << 8)) != 0;
    if (report != !hunks.empty()) std::abort();
    return 0;
  }
  const char separator = (flags & (1u << 6)) != 0 ? '\t' : ' ';
  std::string error;
  const auto applied = engine::testing::apply_normal_hunks(old_text, hunks, separator, error);
  if (!applied || applied->text != new_text) std::abort();
  return 0;
}
