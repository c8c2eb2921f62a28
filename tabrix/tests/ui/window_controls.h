#pragma once
// The main window's controls as a test reaches them: by the object names the window gives
// every control, and its dialogs by their class. A name that is not there fails the test.
#include <stdexcept>
#include <string>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QScrollBar>
#include <QToolButton>

#include "tabrix/ui/dump_surface.h"

namespace tabrix {

template <typename T>
T* Named(const QObject& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) throw std::logic_error(std::string("the window has no ") + name);
  return found;
}

// A menu item: "ASCII1", "DataWidth16", "History2"...
inline QAction* Action(const QObject& window, const char* name) {
  return Named<QAction>(window, name);
}

// A tool bar button: "spdNext", "spdEBCDIC"...
inline QToolButton* Button(const QObject& window, const char* name) {
  return Named<QToolButton>(window, name);
}

// The window's one child of class T.
template <typename T>
T* OnlyChild(const QObject& window) {
  T* found = window.findChild<T*>();
  if (found == nullptr) throw std::logic_error("the window has no child of that class");
  return found;
}

// One of the window's own dialogs, made by CreateDialogs: one of each class.
template <typename D>
D* Dialog(const QObject& window) {
  return OnlyChild<D>(window);
}

// The client area the dump is painted on.
inline DumpSurface* Client(const QObject& window) {
  return OnlyChild<DumpSurface>(window);
}

inline QLineEdit* FocusGrab(const QObject& window) {
  return Named<QLineEdit>(window, "edtFocusGrab");
}

inline QScrollBar* VerticalScrollBar(const QObject& window) {
  return Named<QScrollBar>(window, "scrVert");
}

inline QLabel* StatusPanel(const QObject& window, int i) {
  return Named<QLabel>(window, ("barStatusPanel" + std::to_string(i)).c_str());
}

}  // namespace tabrix
