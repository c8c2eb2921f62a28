#pragma once
// Modal message boxes in the shape the tools were written for: an owner, a text, a
// caption, a button set and an icon, answered with the button pressed.
//
// The box is asked of the user seam (plat/user_seam.h), so a test's ScriptedUser answers
// in place of the user and records what was asked; nothing is shown then.

#include <functional>

#include <QString>

class QWidget;

namespace plat {

enum class MessageButtons {
  Ok,
  OkCancel,
  YesNoDefaultYes,
  YesNoDefaultNo,
  YesNoCancel,  // Yes is the default; the question before a document with changes closes
};

enum class MessageIcon {
  None,
  Error,
  Warning,
  Information,
  Question,
};

enum class MessageAnswer {
  Ok,
  Cancel,
  Yes,
  No,
};

struct MessageBoxRequest {
  QWidget* owner = nullptr;
  QString text;
  QString caption;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

// The answer a box gives when it is closed without a choice (Escape, the close button):
// Cancel for OK and Cancel and for Yes, No and Cancel, No for Yes and No, OK for a single
// OK button.
MessageAnswer message_box_dismiss_answer(MessageButtons buttons);

// The button that has the focus when the box opens.
MessageAnswer message_box_default_answer(MessageButtons buttons);

}  // namespace plat
