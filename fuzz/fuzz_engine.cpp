// Two random texts through run_engine with assorted options. Whenever the options keep
// lines exact (no -i, -b, -w, -B, -I, -t) and the texts are read as text, the hunks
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
#include "plat/text_mode.h"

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

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

bool read_number(const std::string& s, std::size_t& at, std::size_t& value) {
  if (at >= s.size() || s[at] < '0' || s[at] > '9') return false;
  value = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') value = value * 10 + (s[at++] - '0');
  return true;
}

bool read_range(const std::string& s, std::size_t& at, std::size_t& first, std::size_t& last) {
  if (!read_number(s, at, first)) return false;
  last = first;
  if (at < s.size() && s[at] == ',') {
    ++at;
    if (!read_number(s, at, last) || last <= first) return false;
  }
  return true;
}

// Applies the hunks; aborts on anything that is not the normal format.
std::string apply(const std::string& old_text, const std::string& hunks, char separator) {
  const std::vector<std::string> old_lines = split_lines(old_text);
  const std::vector<std::string> out = split_lines(hunks);
  std::string result;
  std::size_t copied = 0;
  std::size_t k = 0;
  while (k < out.size()) {
    const std::string& command = out[k++];
    std::size_t at = 0, l1, l2, r1, r2;
    if (!read_range(command, at, l1, l2) || at >= command.size()) std::abort();
    const char letter = command[at++];
    if (letter != 'a' && letter != 'c' && letter != 'd') std::abort();
    if (!read_range(command, at, r1, r2) || command.substr(at) != "\n") std::abort();
    const std::size_t keep = letter == 'a' ? l1 : l1 - 1;
    if (keep < copied || keep > old_lines.size()) std::abort();
    for (; copied < keep; ++copied) result += old_lines[copied];
    auto marked = [&](char marker, std::vector<std::string>& texts) {
      while (k < out.size() && out[k].size() >= 2 && out[k][0] == marker &&
             out[k][1] == separator) {
        texts.push_back(out[k++].substr(2));
        if (k < out.size() && out[k] == "\\ No newline at end of file\n") {
          texts.back().pop_back();
          ++k;
        }
      }
    };
    std::vector<std::string> deleted, inserted;
    marked('<', deleted);
    if (letter == 'c') {
      if (k >= out.size() || out[k] != "---\n") std::abort();
      ++k;
    }
    marked('>', inserted);
    if (deleted.size() != (letter == 'a' ? 0 : l2 - l1 + 1)) std::abort();
    if (inserted.size() != (letter == 'd' ? 0 : r2 - r1 + 1)) std::abort();
    for (const std::string& d : deleted) {
      if (copied >= old_lines.size() || old_lines[copied] != d) std::abort();
      ++copied;
    }
    for (const std::string& i : inserted) result += i;
  }
  for (; copied < old_lines.size(); ++copied) result += old_lines[copied];
  return result;
}

std::string crlf_to_lf(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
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
  const int result = engine::run_engine(static_cast<int>(args.size()), argv.data());
  if (result < 0 || result > 2) std::abort();

  const std::string old_text = plat::text_crlf_to_lf(old_bytes);
  const std::string new_text = plat::text_crlf_to_lf(new_bytes);
  const bool as_text =
      (flags & 1u) != 0 ||
      (std::memchr(old_text.data(), 0, std::min<std::size_t>(old_text.size(), 8192)) == nullptr &&
       std::memchr(new_text.data(), 0, std::min<std::size_t>(new_text.size(), 8192)) == nullptr);
  const bool exact =
      (flags & ((1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 7) | (1u << 9))) == 0;
  if (result == 2) std::abort();  // both inputs exist and are readable
  if (!as_text || !exact) return 0;

  if (result != (old_text == new_text ? 0 : 1)) std::abort();
  std::string bytes;
  if (!read_file(out_path, bytes)) std::abort();
  const std::string hunks = crlf_to_lf(bytes);
  if (result == 0) {
    const bool report = (flags & (1u << 8)) != 0;
    if (report != !hunks.empty()) std::abort();
    return 0;
  }
  const char separator = (flags & (1u << 6)) != 0 ? '\t' : ' ';
  if (apply(old_text, hunks, separator) != new_text) std::abort();
  return 0;
}
