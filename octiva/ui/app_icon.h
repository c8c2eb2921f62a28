#pragma once
// The program's icon (resource 128), drawn rather than shipped: a hex pair on a page.

#include <QIcon>

namespace octiva {

QIcon octiva_icon();

}  // namespace octiva
