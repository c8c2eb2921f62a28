#pragma once
// Help, Contents: the program's help page in the platform's help viewer.

#include "plat/help_window.h"

namespace twincal {

class HelpWindow : public plat::HelpWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace twincal
