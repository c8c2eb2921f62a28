#pragma once
// The application title: the caption of its message boxes and the name of its registry key.

#include <QString>

namespace octiva {

inline QString octiva_title() {
  return QStringLiteral("Octiva");
}

}  // namespace octiva
