// tabrix_open_last FILE LRECL: opens FILE as the viewer does, jumps to its last record and
// prints "seconds peak_kib record_count" (wall time of the open and the jump, peak
// resident memory of the whole process).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

#include "tabrix/core/record_commands.h"
#include "tabrix/core/viewer_state.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tabrix_open_last FILE LRECL\n");
    return 2;
  }
  tabrix::ViewerState state;
  state.LRECL = std::atoi(argv[2]);
  if (state.LRECL < 1 || state.LRECL > tabrix::kRecordBufferSize) return 2;
  const auto start = std::chrono::steady_clock::now();
  if (!tabrix::OpenDataFile(state, argv[1])) {
    std::fprintf(stderr, "tabrix_open_last: cannot open %s\n", argv[1]);
    return 1;
  }
  tabrix::MoveLast(state);
  const auto stop = std::chrono::steady_clock::now();
  if (state.CurrentRecord != state.LastRecord || state.BytesRead != state.LRECL) return 1;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.6f %ld %d\n", std::chrono::duration<double>(stop - start).count(), usage.ru_maxrss,
              state.RecordCount);
  return 0;
}
