// The hex window's first paint on the offscreen platform: a 960x640 window over a 1 MiB
// file, with a column count that fits the window and with 65536 fixed columns.
#include <chrono>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QImage>

#include "octiva/core/piece_file.h"
#include "octiva/ui/hex_wnd.h"

using namespace octiva;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: octiva_paint_bench FILE COLUMNS\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  CPieceFile file;
  CFileException error;
  if (!file.Open(argv[1], CFile::modeRead | CFile::shareExclusive, &error)) {
    std::fprintf(stderr, "octiva_paint_bench: %s\n", error.message().c_str());
    return 1;
  }
  const int columns = std::stoi(argv[2]);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    CHexWnd window;
    window.resize(960, 640);
    window.SetDataSource(&file);
    window.SetFixedColumns(columns);
    window.SetCaret(0, true);
    const auto start = std::chrono::steady_clock::now();
    const QImage picture = window.grab().toImage();  // lays out and paints once
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (picture.isNull()) return 1;
    best = std::min(best, ms);
  }
  std::printf("ms %.3f\n", best);
  return 0;
}
