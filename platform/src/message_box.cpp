#include "plat/message_box.h"

#include <utility>

#include <QMessageBox>
#include <QPushButton>

#include "plat/user_seam.h"
#include "show_message_box.h"

namespace plat {
namespace {

QMessageBox::Icon qt_icon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer message_box_dismiss_answer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Cancel;
    case MessageButtons::YesNoDefaultYes:
    case MessageButtons::YesNoDefaultNo:
      return MessageAnswer::No;
  }
  return MessageAnswer::Ok;
}

MessageAnswer message_box_default_answer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
      return MessageAnswer::Ok;
    case MessageButtons::YesNoDefaultYes:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Yes;
    case MessageButtons::YesNoDefaultNo:
      return MessageAnswer::No;
  }
  return MessageAnswer::Ok;
}

// The real seam's box.
MessageAnswer show_message_box(const MessageBoxRequest& request) {
  const MessageButtons buttons = request.buttons;
  QMessageBox box(qt_icon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                  request.owner);
  box.setTextFormat(Qt::PlainText);  // file names must never be read as markup
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  switch (buttons) {
    case MessageButtons::Ok:
      ok = box.addButton(QMessageBox::Ok);
      box.setDefaultButton(static_cast<QPushButton*>(ok));
      box.setEscapeButton(ok);
      break;
    case MessageButtons::OkCancel:
      ok = box.addButton(QMessageBox::Ok);
      cancel = box.addButton(QMessageBox::Cancel);
      box.setDefaultButton(static_cast<QPushButton*>(ok));
      box.setEscapeButton(cancel);
      break;
    case MessageButtons::YesNoDefaultYes:
    case MessageButtons::YesNoDefaultNo:
      yes = box.addButton(QMessageBox::Yes);
      no = box.addButton(QMessageBox::No);
      box.setDefaultButton(
          static_cast<QPushButton*>(buttons == MessageButtons::YesNoDefaultYes ? yes : no));
      box.setEscapeButton(no);
      break;
    case MessageButtons::YesNoCancel:
      yes = box.addButton(QMessageBox::Yes);
      no = box.addButton(QMessageBox::No);
      cancel = box.addButton(QMessageBox::Cancel);
      box.setDefaultButton(static_cast<QPushButton*>(yes));
      box.setEscapeButton(cancel);
      break;
  }
  box.exec();
  QAbstractButton* pressed = box.clickedButton();
  if (pressed == nullptr) return message_box_dismiss_answer(buttons);
  if (pressed == yes) return MessageAnswer::Yes;
  if (pressed == no) return MessageAnswer::No;
  if (pressed == cancel) return MessageAnswer::Cancel;
  return MessageAnswer::Ok;
}

}  // namespace plat
