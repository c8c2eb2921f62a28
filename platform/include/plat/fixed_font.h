#pragma once
// The fixed-pitch font a tool draws with, from the face its settings name.

#include <QFont>
#include <QString>

namespace plat {

// `face` when this machine has it as a fixed-pitch family, otherwise the platform's
// fixed-pitch font: the faces stored settings name ("Courier", "Courier New", "Terminal")
// are often missing here. The stored face stays with the caller, untouched. A
// `point_size` of 0 or less leaves the size as the font has it (for callers that set a
// pixel size themselves). The font is marked fixed-pitch, with kerning off, so that every
// character takes one cell.
QFont fixed_font(const QString& face, int point_size);

}  // namespace plat
