#pragma once
// Fitting a stored window rectangle onto the screen the program runs on.

#include <QRect>
#include <QSize>

namespace plat {

// `wanted` made to fit `available` (the screen's area without panels): its size at most
// the area's and at least `minimum` (when the minimum itself is larger than the area, the
// area wins), then moved, keeping its size, so that the whole window lies inside the area.
// Without a usable `available` (no screen), only the minimum and a sane bound apply. The
// caller stores what this returns, so a bad stored value does not come back.
QRect fit_to_available(QRect wanted, QSize minimum, QRect available);

// The same from stored numbers, taken as 64-bit values: a stored left of 100000 with a
// width of 0x7fffffff cannot even be made into a QRect without overflowing.
QRect fit_to_available(long long left, long long top, long long width, long long height,
                       QSize minimum, QRect available);

}  // namespace plat
