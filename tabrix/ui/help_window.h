#pragma once
// "Help Topics...": the program's help pages in the platform's help viewer.

#include "plat/help_window.h"

namespace tabrix {

class HelpWindow : public plat::HelpWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace tabrix
