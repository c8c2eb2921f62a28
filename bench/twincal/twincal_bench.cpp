// twincal_bench OLD NEW OUT: the merge tool's own timings on a pair of files, in one
// process with the real window (offscreen):
//   whole_s   File 1 and File 2 loaded, Diff run to its end on its thread, rows counted
//             (best of 5)
//   load_s    of which File 1 and File 2 (best of 5)
//   diff_s    of which Diff to its end (best of 5)
//   reread_s  Diff to its end when both files have changed on disk since File 1 and File 2
//             (their times moved on), so that both are read again (best of 5)
//   paint_ms  one full page of a pane painted near the end of the files (median of 200)
//   fresh_paint_ms  the same page with the changes within its lines computed anew for each
//             paint, as when it first comes into view (median of 50)
//   write_s   the merged file written to OUT (every block from the left, best of 5)
//   rows, blocks  what the comparison gave
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "twincal/core/commands.h"
#include "twincal/core/display_state.h"
#include "twincal/core/file_side.h"
#include "twincal/core/line_marks.h"
#include "twincal/core/merged_output.h"
#include "twincal/core/navigation.h"
#include "twincal/core/range_list.h"
#include "twincal/ui/diff_edit.h"
#include "twincal/ui/twincal_window.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: twincal_bench OLD NEW OUT\n");
    return 2;
  }
  QApplication app(argc, argv);
  twincal::TwincalWindow window;
  window.resize(1280, 960);
  window.show();
  QCoreApplication::processEvents();

  const QString old_path = QString::fromLocal8Bit(argv[1]);
  const QString new_path = QString::fromLocal8Bit(argv[2]);
  double whole = 1e9;
  double load = 1e9;
  double diff = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = clock_type::now();
    if (!window.load_file(twincal::pane::left, old_path) ||
        !window.load_file(twincal::pane::right, new_path)) {
      return 1;
    }
    const double loaded = seconds_since(start);
    load = std::min(load, loaded);
    window.start_diff();
    while (window.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double total = seconds_since(start);
    whole = std::min(whole, total);
    diff = std::min(diff, total - loaded);
  }
  if (twincal::not_compared != 0) return 1;

  double reread = 1e9;
  for (int run = 0; run < 5; ++run) {
    for (const char* path : {argv[1], argv[2]}) {
      if (::utimensat(AT_FDCWD, path, nullptr, 0) != 0) return 1;
    }
    const auto start = clock_type::now();
    window.start_diff();
    while (window.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    reread = std::min(reread, seconds_since(start));
  }
  if (twincal::not_compared != 0) return 1;

  // A page near the end: the row mapping walks the most filler ranges there.
  twincal::scroll_to_row(twincal::total_rows - twincal::page_rows);
  twincal::DiffEdit* edit = window.edit(twincal::pane::right);
  QImage page(edit->size(), QImage::Format_RGB32);
  std::vector<double> paints;
  for (int i = 0; i < 200; ++i) {
    const auto start = clock_type::now();
    edit->render(&page);
    paints.push_back(seconds_since(start) * 1000.0);
  }
  std::nth_element(paints.begin(), paints.begin() + 100, paints.end());
  std::vector<double> fresh_paints;
  for (int i = 0; i < 50; ++i) {
    twincal::forget_line_marks();
    const auto start = clock_type::now();
    edit->render(&page);
    fresh_paints.push_back(seconds_since(start) * 1000.0);
  }
  std::nth_element(fresh_paints.begin(), fresh_paints.begin() + 25, fresh_paints.end());

  window.run_command(twincal::IDM_FROM_LEFT);
  double write = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = clock_type::now();
    if (!twincal::write_merged(argv[3])) return 1;
    write = std::min(write, seconds_since(start));
  }

  std::printf("whole_s %.4f\n", whole);
  std::printf("load_s %.4f\n", load);
  std::printf("diff_s %.4f\n", diff);
  std::printf("reread_s %.4f\n", reread);
  std::printf("paint_ms %.3f\n", paints[100]);
  std::printf("fresh_paint_ms %.3f\n", fresh_paints[25]);
  std::printf("write_s %.4f\n", write);
  std::printf("rows %d\n", twincal::total_rows);
  std::printf("blocks %zu\n", twincal::count_ranges(twincal::left_side.line_ranges));
  return 0;
}
