// Timings of the byte document for bench/octiva.sh, one measurement per call:
//
//   octiva_bench open FILE           open, read the first window page; wall time, peak memory
//   octiva_bench overwrite FILE      overwrite the middle byte and save; bytes written, time
//   octiva_bench insert FILE         insert one byte at 0 and save (a rewrite); time
//   octiva_bench save-in-place FILE EDITS
//                                    one-byte overwrites at random offsets, each a step
//                                    of the history, then save (in place); time
//   octiva_bench pages FILE EDITS    random edits, then random window pages; time per page
//   octiva_bench undo FILE EDITS     random edits kept in the history, then every step the
//                                    history holds undone and redone; the slowest of each,
//                                    and the memory the edits and their history took
//   octiva_bench undo-large FILE     a 16 MiB paste, a 64 MiB insert and a 32 MiB delete
//                                    kept in the history, each undone and redone in turn;
//                                    the slowest undo and redo
//
// Each prints "key value" lines for the script to read.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "octiva/core/pattern_search.h"
#include "octiva/core/piece_file.h"
#include "octiva/core/row_text.h"

using namespace octiva;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Bytes this process handed to write(2) so far ("wchar" of /proc/self/io).
long long written_bytes() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return -1;
}

constexpr int page_rows = 40;
constexpr int row_bytes = 16;

// Reads and formats one window page from `top`, as the hex window paints it.
std::size_t read_page(CPieceFile& file, std::int32_t top) {
  std::uint8_t row[row_bytes];
  std::size_t characters = 0;
  file.Seek(top, CFile::begin);
  for (int i = 0; i < page_rows; ++i) {
    const int n = static_cast<int>(file.Read(row, row_bytes));
    characters += format_row(top + i * row_bytes, row, n, row_bytes, true, false).size();
  }
  return characters;
}

void open_or_die(CPieceFile& file, const char* path) {
  CFileException error;
  if (!file.Open(path, CFile::modeReadWrite | CFile::shareExclusive, &error)) {
    std::fprintf(stderr, "octiva_bench: %s\n", error.message().c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: octiva_bench open|overwrite|insert|save-in-place|pages|undo|undo-large FILE "
        "[EDITS]\n"
        "       octiva_bench find FILE PATTERN down|up\n");
    return 2;
  }
  const std::string mode = argv[1];
  const char* path = argv[2];
  try {
    if (mode == "open") {
      const auto start = Clock::now();
      CPieceFile file;
      open_or_die(file, path);
      read_page(file, 0);
      std::printf("ms %.3f\npeak_kib %ld\nlength %lld\n", ms_since(start), peak_kib(),
                  static_cast<long long>(file.GetLength()));
    } else if (mode == "overwrite") {
      CPieceFile file;
      open_or_die(file, path);
      const std::uint8_t x = 0x5A;
      file.Seek(file.GetLength() / 2, CFile::begin);
      file.Write(&x, 1);
      const long long before = written_bytes();
      const auto start = Clock::now();
      file.Flush();
      std::printf("ms %.3f\nbytes_written %lld\n", ms_since(start), written_bytes() - before);
    } else if (mode == "insert") {
      CPieceFile file;
      open_or_die(file, path);
      file.Seek(0, CFile::begin);
      file.InsertBytes(1, 0x00);
      const auto start = Clock::now();
      file.Flush();
      std::printf("ms %.3f\nlength %lld\n", ms_since(start),
                  static_cast<long long>(file.GetLength()));
    } else if (mode == "save-in-place" && argc >= 4) {
      CPieceFile file;
      open_or_die(file, path);
      const int edits = std::atoi(argv[3]);
      std::mt19937 random(20261226);
      EditHistory& history = file.History();
      for (int i = 0; i < edits; ++i) {
        const std::int32_t at = std::uniform_int_distribution<std::int32_t>(
            0, static_cast<std::int32_t>(file.GetLength()) - 1)(random);
        const std::uint8_t b = static_cast<std::uint8_t>(i);
        history.Record(file, at, 1, 1, {at, at}, false);
        file.Seek(at, CFile::begin);
        file.Write(&b, 1);
      }
      const long long before = written_bytes();
      const auto start = Clock::now();
      file.Flush();
      std::printf("ms %.3f\nbytes_written %lld\npieces %zu\n", ms_since(start),
                  written_bytes() - before, file.Pieces().size());
    } else if (mode == "pages" && argc >= 4) {
      CPieceFile file;
      open_or_die(file, path);
      const int edits = std::atoi(argv[3]);
      std::mt19937 random(20261224);
      auto offset = [&] {
        return std::uniform_int_distribution<std::int32_t>(
            0, static_cast<std::int32_t>(file.GetLength()) - 1)(random);
      };
      for (int i = 0; i < edits; ++i) {
        file.Seek(offset(), CFile::begin);
        const std::uint8_t b = static_cast<std::uint8_t>(i);
        switch (i % 3) {
          case 0:
            file.Write(&b, 1);
            break;
          case 1:
            file.InsertBytes(1 + i % 7, b);
            break;
          default:
            file.DeleteBytes(1 + i % 5);
            break;
        }
      }
      constexpr int pages = 500;
      std::size_t sink = 0;
      const auto start = Clock::now();
      for (int i = 0; i < pages; ++i) sink += read_page(file, offset());
      const double total = ms_since(start);
      std::printf("pieces %zu\nms_per_page %.4f\nsink %zu\n", file.Pieces().size(), total / pages,
                  sink);
    } else if (mode == "undo" && argc >= 4) {
      CPieceFile file;
      open_or_die(file, path);
      const long opened_kib = peak_kib();
      const int edits = std::atoi(argv[3]);
      std::mt19937 random(20261225);
      auto offset = [&] {
        return std::uniform_int_distribution<std::int32_t>(
            0, static_cast<std::int32_t>(file.GetLength()) - 1)(random);
      };
      EditHistory& history = file.History();
      for (int i = 0; i < edits; ++i) {
        const std::int32_t at = offset();
        const std::uint8_t b = static_cast<std::uint8_t>(i);
        const EditPlace place{at, at};
        file.Seek(at, CFile::begin);
        switch (i % 3) {
          case 0:
            history.Record(file, at, 1, 1, place, true);
            file.Write(&b, 1);
            break;
          case 1:
            history.Record(file, at, 0, 1 + i % 7, place, false);
            file.InsertBytes(1 + i % 7, b);
            break;
          default: {
            const std::int32_t n =
                std::min<std::int32_t>(1 + i % 5, static_cast<std::int32_t>(file.GetLength()) - at);
            history.Record(file, at, n, 0, place, false);
            file.DeleteBytes(n);
            break;
          }
        }
      }
      const long edited_kib = peak_kib();
      double slowest_undo = 0;
      double slowest_redo = 0;
      double total_undo = 0;
      int steps = 0;
      for (;;) {
        const auto start = Clock::now();
        if (!history.Undo(file)) break;
        const double ms = ms_since(start);
        slowest_undo = std::max(slowest_undo, ms);
        total_undo += ms;
        ++steps;
      }
      double total_redo = 0;
      for (;;) {
        const auto start = Clock::now();
        if (!history.Redo(file)) break;
        const double ms = ms_since(start);
        slowest_redo = std::max(slowest_redo, ms);
        total_redo += ms;
      }
      const double per_step = steps ? 1.0 / steps : 0.0;
      std::printf(
          "steps %d\npieces %zu\nmean_undo_ms %.4f\nslowest_undo_ms %.4f\nmean_redo_ms "
          "%.4f\nslowest_redo_ms %.4f\nopened_kib %ld\nedited_kib %ld\nend_kib %ld\n"
          "kib_per_edit %.3f\n",
          steps, file.Pieces().size(), total_undo * per_step, slowest_undo, total_redo * per_step,
          slowest_redo, opened_kib, edited_kib, peak_kib(),
          edits ? static_cast<double>(edited_kib - opened_kib) / edits : 0.0);
    } else if (mode == "undo-large") {
      CPieceFile file;
      open_or_die(file, path);
      EditHistory& history = file.History();
      const std::int32_t third = static_cast<std::int32_t>(file.GetLength() / 3);
      const std::vector<std::uint8_t> pasted(std::size_t{16} << 20, 0x5A);
      const auto paste_n = static_cast<std::int32_t>(pasted.size());
      history.Record(file, third, paste_n, paste_n, {third, third}, false);
      file.Seek(third, CFile::begin);
      file.Write(pasted.data(), static_cast<std::uint32_t>(paste_n));
      const std::int32_t insert_n = std::int32_t{64} << 20;
      const std::int32_t insert_at = 2 * third;
      history.Record(file, insert_at, 0, insert_n, {insert_at, insert_at}, false);
      file.Seek(insert_at, CFile::begin);
      file.InsertBytes(insert_n, 0xA5);
      // Across the pasted bytes and into the file's own.
      const std::int32_t delete_n = std::int32_t{32} << 20;
      const std::int32_t delete_at = third + paste_n / 2;
      history.Record(file, delete_at, delete_n, 0, {delete_at, delete_at}, false);
      file.Seek(delete_at, CFile::begin);
      file.DeleteBytes(delete_n);
      double slowest_undo = 0;
      double slowest_redo = 0;
      for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 3; ++step) {
          const auto start = Clock::now();
          history.Undo(file);
          slowest_undo = std::max(slowest_undo, ms_since(start));
        }
        for (int step = 0; step < 3; ++step) {
          const auto start = Clock::now();
          history.Redo(file);
          slowest_redo = std::max(slowest_redo, ms_since(start));
        }
      }
      std::printf("slowest_undo_ms %.4f\nslowest_redo_ms %.4f\npeak_kib %ld\n", slowest_undo,
                  slowest_redo, peak_kib());
    } else if (mode == "find" && argc >= 5) {
      // The editor's search as Find Next runs it: downward from offset 0, or upward from
      // the end; the whole document if the pattern is not there.
      CPieceFile file;
      open_or_die(file, path);
      const std::string pattern = argv[3];
      const bool down = std::string(argv[4]) == "down";
      SearchRequest request{
          {pattern.begin(), pattern.end()}, true, down, down ? 0 : file.GetLength()};
      const auto start = Clock::now();
      const std::optional<std::int64_t> found = find_pattern(file, request);
      std::printf("ms %.3f\nfound %lld\n", ms_since(start),
                  static_cast<long long>(found.value_or(-1)));
    } else {
      std::fprintf(stderr, "octiva_bench: unknown mode %s\n", mode.c_str());
      return 2;
    }
  } catch (const CFileException& error) {
    std::fprintf(stderr, "octiva_bench: %s\n", error.message().c_str());
    return 1;
  }
  return 0;
}
