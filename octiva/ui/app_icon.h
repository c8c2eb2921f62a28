#pragma once
// The program's icon (resource 128), drawn rather than shipped: a hex pair on a page.

#include <QIcon>

QIcon octiva_icon();
