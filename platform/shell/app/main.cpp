// filetools-shell: plays the desktop shell's part for the suite's context-menu extensions.

#include <QApplication>
#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "plat/display_check.h"
#include "plat/shell/shell_commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Only commands that may show windows need a display; the rest run anywhere.
  std::unique_ptr<QCoreApplication> application;
  if (plat::shell::needs_windows(arguments)) {
    plat::exit_unless_display("filetools-shell");
    application = std::make_unique<QApplication>(argc, argv);
  } else {
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  return plat::shell::run_shell(arguments, std::cout, std::cerr);
}
