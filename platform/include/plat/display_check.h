#pragma once
// A program with windows started where there is no display (a console login, ssh without
// forwarding, a service) says so in one line and exits 1, instead of letting the window
// system's plugin abort the process. Called first thing in main(), before QApplication.

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// The line to print when there is no display for `program`, or "" when there is one (or
// QT_QPA_PLATFORM names a platform that needs none, such as offscreen). `environment`
// gives a variable's value, nullptr when it is not set.
std::string missing_display_message(std::string_view program,
                                    const std::function<const char*(const char*)>& environment);

// With the process's own environment: prints the line on standard error and exits 1.
void exit_unless_display(std::string_view program);

}  // namespace plat
