// One full redraw of the dump as the window paints it: background, heading, every row that
// reaches into the surface and a selected field, at 512 bytes per row in the default
// 8-point window font.
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "dump_painter.h"
#include "tabrix/core/display_settings.h"
#include "tabrix/core/viewer_state.h"
#include "window_font.h"

namespace {

void FullRedraw(benchmark::State& run, tabrix::CharacterSet set, int width, int height) {
  tabrix::ViewerState state;
  std::mt19937 random(7);
  for (auto& b : state.RecordBuffer) b = static_cast<std::uint8_t>(random());
  state.LRECL = tabrix::kRecordBufferSize;
  state.BytesRead = state.LRECL;
  state.fileOpen = true;
  state.SelStart = 100;
  state.SelLength = 20;
  tabrix::DisplaySettings display;
  display.DataWidth = 512;
  display.characterSet = set;
  QImage surface(width, height, QImage::Format_RGB32);
  const QFont font = tabrix::WindowFont(display.FontSize);
  for (auto _ : run) {
    (void)_;
    QPainter painter(&surface);
    painter.fillRect(surface.rect(), tabrix::ColorFromNumber(display.BackColor));
    tabrix::DumpPainter dump(painter, font, state, display, tabrix::kDumpTop, false);
    dump.PaintAll(1, height, width);
    for (std::int32_t a = state.SelStart; a < state.SelStart + state.SelLength; ++a)
      dump.PaintByte(a, true, 1);
    painter.end();
    benchmark::DoNotOptimize(surface.constBits());
  }
}

void BM_RedrawDefaultWindowAscii(benchmark::State& s) {
  FullRedraw(s, tabrix::CharacterSet::ASCII, 550, 350);
}
void BM_RedrawDefaultWindowEbcdic(benchmark::State& s) {
  FullRedraw(s, tabrix::CharacterSet::EBCDIC, 550, 350);
}
void BM_RedrawFullHdAscii(benchmark::State& s) {
  FullRedraw(s, tabrix::CharacterSet::ASCII, 1920, 1080);
}

BENCHMARK(BM_RedrawDefaultWindowAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawDefaultWindowEbcdic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFullHdAscii)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
