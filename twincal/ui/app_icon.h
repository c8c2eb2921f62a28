#pragma once
// "APP_ICON": two panes side by side with a difference marked in each.

#include <QIcon>

namespace twincal {

QIcon twincal_icon();

}  // namespace twincal
