#pragma once
// The window font: "Courier New" at the chosen size, or the platform's fixed-pitch font in
// its place when that face does not exist here (the stored setting stays as it is).

#include <QColor>
#include <QFont>

#include <cstdint>

namespace tabrix {

QFont WindowFont(int pointSize);

// Platform colour numbers keep red in the low byte.
QColor ColorFromNumber(std::uint32_t number);
std::uint32_t NumberFromColor(const QColor& color);

}  // namespace tabrix
