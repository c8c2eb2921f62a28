#include "plat/message_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "plat/user_seam.h"

namespace {

using plat::MessageAnswer;
using plat::MessageButtons;
using plat::MessageIcon;

// The real box, driven the way a user would: the right buttons, the chosen default, the
// icon, plain text, and the button pressed coming back.
struct RealCase {
  MessageButtons buttons;
  MessageIcon icon;
  QMessageBox::StandardButton press;  // NoButton: press Escape
  MessageAnswer expected;
  QMessageBox::StandardButton expected_default;
  QMessageBox::Icon expected_icon;
};

TEST(MessageBox, RealBoxShowsButtonsDefaultsAndIcon) {
  const RealCase cases[] = {
      {MessageButtons::Ok, MessageIcon::Error, QMessageBox::Ok, MessageAnswer::Ok, QMessageBox::Ok,
       QMessageBox::Critical},
      {MessageButtons::OkCancel, MessageIcon::Warning, QMessageBox::NoButton, MessageAnswer::Cancel,
       QMessageBox::Ok, QMessageBox::Warning},
      {MessageButtons::YesNoDefaultYes, MessageIcon::Question, QMessageBox::Yes, MessageAnswer::Yes,
       QMessageBox::Yes, QMessageBox::Question},
      {MessageButtons::YesNoDefaultNo, MessageIcon::Information, QMessageBox::NoButton,
       MessageAnswer::No, QMessageBox::No, QMessageBox::Information},
      {MessageButtons::YesNoCancel, MessageIcon::Warning, QMessageBox::NoButton,
       MessageAnswer::Cancel, QMessageBox::Yes, QMessageBox::Warning},
      {MessageButtons::YesNoCancel, MessageIcon::Warning, QMessageBox::No, MessageAnswer::No,
       QMessageBox::Yes, QMessageBox::Warning},
  };
  for (const auto& c : cases) {
    QMessageBox::StandardButton seen_default = QMessageBox::NoButton;
    QMessageBox::Icon seen_icon = QMessageBox::NoIcon;
    QString seen_text, seen_caption;
    Qt::TextFormat seen_format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen_default = box->standardButton(box->defaultButton());
      seen_icon = box->icon();
      seen_text = box->text();
      seen_caption = box->windowTitle();
      seen_format = box->textFormat();
      if (c.press == QMessageBox::NoButton) {
        box->reject();
      } else {
        box->button(c.press)->click();
      }
    });
    MessageAnswer answer = plat::user().message_box(
        {nullptr, QStringLiteral("<b>a.bin</b>"), QStringLiteral("Caption"), c.buttons, c.icon});
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seen_default, c.expected_default);
    EXPECT_EQ(seen_icon, c.expected_icon);
    EXPECT_EQ(seen_text, QStringLiteral("<b>a.bin</b>"));
    EXPECT_EQ(seen_caption, QStringLiteral("Caption"));
    EXPECT_EQ(seen_format, Qt::PlainText);
  }
}

}  // namespace
