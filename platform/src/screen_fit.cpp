#include "plat/screen_fit.h"

#include <algorithm>
#include <utility>

namespace plat {
namespace {

// One axis: the length between the least and the area's, the start moved into the area.
std::pair<long long, long long> fit_span(long long start, long long length, long long least,
                                         long long area_start, long long area_length,
                                         bool have_area) {
  length = std::max(length, least);
  if (have_area) {
    length = std::min(length, area_length);
    start = std::clamp(start, area_start, area_start + area_length - length);
  } else {
    start = std::clamp<long long>(start, -(1LL << 24), 1LL << 24);
    length = std::min(length, 1LL << 24);
  }
  return {start, length};
}

}  // namespace

QRect fit_to_available(long long left, long long top, long long width, long long height,
                       QSize minimum, QRect available) {
  const bool have_area = available.isValid() && !available.isEmpty();
  const auto [x, w] = fit_span(left, width, std::max(minimum.width(), 1), available.x(),
                               available.width(), have_area);
  const auto [y, h] = fit_span(top, height, std::max(minimum.height(), 1), available.y(),
                               available.height(), have_area);
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

QRect fit_to_available(QRect wanted, QSize minimum, QRect available) {
  return fit_to_available(wanted.x(), wanted.y(), wanted.width(), wanted.height(), minimum,
                          available);
}

}  // namespace plat
