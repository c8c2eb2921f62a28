#pragma once
// The program's general error box: an error that escapes a handler (a failed number
// conversion, a file error) is shown with its text, and the program goes on with the
// state as it was at that point.

#include <exception>
#include <utility>

class QWidget;

namespace tabrix {

void ShowGeneralError(QWidget* owner, const std::exception& error);

// Runs a handler; what escapes it goes to the general error box. Every signal of the
// forms reaches its handler through this, so no exception crosses Qt's own frames.
template <typename F>
void RunHandler(QWidget* owner, F&& handler) {
  try {
    std::forward<F>(handler)();
  } catch (const std::exception& error) {
    ShowGeneralError(owner, error);
  }
}

// A slot wrapper for connect(): obj->*method run through RunHandler.
template <typename T>
auto Handler(T* owner, void (T::*method)()) {
  return [owner, method] { RunHandler(owner, [&] { (owner->*method)(); }); };
}

}  // namespace tabrix
