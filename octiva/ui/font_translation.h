#pragma once
// The stored logical-font record and the QFont the hex window draws with. A face that
// does not exist here ("Courier") is drawn in the platform's fixed-pitch font; the record
// itself keeps the stored face.

#include <QFont>

#include "octiva/core/logical_font.h"

namespace octiva {

QFont font_from_record(const LogicalFont& record);
LogicalFont record_from_font(const QFont& font);

}  // namespace octiva
