#include "octiva/ui/goto_dlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "octiva/ui/dialog_controls.h"

namespace octiva {

CGotoDlg::CGotoDlg(std::int32_t caret_offset, QWidget* parent)
    : QDialog(parent),
      offset_(named(new QLineEdit(QStringLiteral("0")), 1010)),
      beginning_(named(new QRadioButton(QStringLiteral("&Beginning")), 1011)),
      end_(named(new QRadioButton(QStringLiteral("&End")), 1012)),
      cursor_(named(new QRadioButton(QStringLiteral("&Cursor")), 1013)),
      position_(named(new QPlainTextEdit, 1017)) {
  setObjectName(QStringLiteral("135"));
  setWindowTitle(QStringLiteral("Go to"));

  auto* offset_label = new QLabel(QStringLiteral("&Offset:"));
  offset_label->setBuddy(offset_);
  auto* hint = new QLabel(QStringLiteral("(use 0x... for hex):"));

  auto* from = new QGroupBox(QStringLiteral("From:"));
  auto* from_layout = new QVBoxLayout(from);
  from_layout->addWidget(beginning_);
  from_layout->addWidget(end_);
  from_layout->addWidget(cursor_);
  beginning_->setChecked(true);

  auto* position = new QGroupBox(QStringLiteral("Cursor &position:"));
  auto* position_layout = new QVBoxLayout(position);
  position_layout->addWidget(position_);
  position_->setReadOnly(true);
  position_->setLineWrapMode(QPlainTextEdit::NoWrap);
  position_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics metrics(position_->font());
  position_->setFixedHeight(metrics.lineSpacing() * 2 + 12);
  // The text is "0x%lX\r\n%lu"; a Qt edit breaks lines at LF and would show the CR.
  position_->setPlainText(
      QString::fromLatin1(caret_position_text(static_cast<std::uint32_t>(caret_offset)))
          .remove(QLatin1Char('\r')));

  auto* buttons = ok_cancel_buttons(this);

  auto* left = new QVBoxLayout;
  left->addWidget(offset_label);
  left->addWidget(hint);
  left->addWidget(offset_);
  left->addWidget(position);
  left->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(from);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);

  offset_->selectAll();
  offset_->setFocus();
}

QString CGotoDlg::OffsetText() const {
  return offset_->text();
}

GotoOrigin CGotoDlg::Origin() const {
  if (end_->isChecked()) return GotoOrigin::End;
  if (cursor_->isChecked()) return GotoOrigin::Cursor;
  return GotoOrigin::Beginning;
}

}  // namespace octiva
