#pragma once
// Help Topics: the program's help page in the platform's help viewer.

#include "plat/help_window.h"

namespace octiva {

class CHelpWindow : public plat::HelpWindow {
  Q_OBJECT

 public:
  explicit CHelpWindow(QWidget* parent = nullptr);
  static constexpr const char* contents_url = "qrc:/octiva/help/contents.html";
};

}  // namespace octiva
