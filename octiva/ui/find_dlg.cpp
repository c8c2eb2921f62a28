#include "octiva/ui/find_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "octiva/core/find_pattern_text.h"
#include "octiva/ui/dialog_controls.h"
#include "octiva/ui/octiva_title.h"
#include "plat/user_seam.h"

namespace octiva {

namespace {

std::u32string to_u32(const QString& text) {
  const QList<uint> codes = text.toUcs4();
  return {codes.begin(), codes.end()};
}

QString from_u32(const std::u32string& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt counts UTF-16 units, the rules count characters; the two differ only beyond the
// basic plane, where nothing is a hex digit or a code-page character anyway.
int character_caret(const QLineEdit* edit) {
  return static_cast<int>(to_u32(edit->text().left(edit->cursorPosition())).size());
}

void set_text_and_caret(QLineEdit* edit, const std::u32string& text, int caret) {
  const QString shown = from_u32(text);
  edit->setText(shown);
  edit->setCursorPosition(
      static_cast<int>(from_u32(text.substr(0, static_cast<std::size_t>(caret))).size()));
}

}  // namespace

CFindDlg::CFindDlg(QWidget* parent)
    : QDialog(parent),
      text_(named(new QLineEdit, 1020)),
      hex_(named(new QLineEdit, 1000)),
      match_case_(named(new QCheckBox(QStringLiteral("&Match case")), 1024)),
      up_(named(new QRadioButton(QStringLiteral("&Up")), 1023)),
      down_(named(new QRadioButton(QStringLiteral("&Down")), 1022)) {
  setObjectName(QStringLiteral("136"));
  setWindowTitle(QStringLiteral("Find"));

  auto* edits = new QFormLayout;
  auto* text_label = new QLabel(QStringLiteral("&Text:"));
  text_label->setBuddy(text_);
  auto* hex_label = new QLabel(QStringLiteral("&Hex:"));
  hex_label->setBuddy(hex_);
  edits->addRow(text_label, text_);
  edits->addRow(hex_label, hex_);
  const int wide = QFontMetrics(hex_->font()).horizontalAdvance(QStringLiteral("00 ")) * 24;
  hex_->setMinimumWidth(wide);

  auto* direction = new QGroupBox(QStringLiteral("Direction"));
  auto* direction_layout = new QHBoxLayout(direction);
  direction_layout->addWidget(up_);
  direction_layout->addWidget(down_);

  auto* options = new QHBoxLayout;
  options->addWidget(match_case_);
  options->addStretch();
  options->addWidget(direction);

  auto* buttons = ok_cancel_buttons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(edits);
  layout->addLayout(options);
  layout->addWidget(buttons);

  // Each time: match case off, direction down; the view's stored options are not shown.
  match_case_->setChecked(false);
  down_->setChecked(true);

  connect(hex_, &QLineEdit::textEdited, this, &CFindDlg::OnHexEdited);
  connect(text_, &QLineEdit::textEdited, this, &CFindDlg::OnTextEdited);
}

void CFindDlg::SetPattern(const std::vector<std::uint8_t>& pattern) {
  pattern_ = pattern;
  hex_->setText(from_u32(bytes_to_hex_text(pattern)));
  OnHexEdited();
  hex_->setCursorPosition(0);
}

bool CFindDlg::MatchCase() const {
  return match_case_->isChecked();
}

int CFindDlg::Direction() const {
  return up_->isChecked() ? 0 : 1;
}

void CFindDlg::OnHexEdited() {
  const EditRuleResult rule = apply_hex_edit_rule(to_u32(hex_->text()), character_caret(hex_));
  if (rule.beep) plat::user().beep();
  text_->setText(from_u32(bytes_to_pattern_text(hex_text_to_bytes(rule.text))));
  set_text_and_caret(hex_, rule.text, rule.caret);
}

void CFindDlg::OnTextEdited() {
  const TextRuleResult rule = apply_text_edit_rule(to_u32(text_->text()), character_caret(text_));
  if (rule.edit.beep) {
    plat::user().beep();
    set_text_and_caret(text_, rule.edit.text, rule.edit.caret);
  }
  hex_->setText(from_u32(bytes_to_hex_text(rule.bytes)));
}

void CFindDlg::accept() {
  bool complete = true;
  std::vector<std::uint8_t> pattern =
      hex_text_to_bytes(to_u32(hex_->text()), max_pattern_bytes, &complete);
  if (!complete) {
    // A longer pattern is never searched in a shortened form.
    plat::user().message_box({this,
                              QStringLiteral("A pattern can hold at most %1 bytes.")
                                  .arg(static_cast<int>(max_pattern_bytes)),
                              octiva_title(), plat::MessageButtons::Ok,
                              plat::MessageIcon::Warning});
    hex_->setFocus();
    return;
  }
  pattern_ = std::move(pattern);
  QDialog::accept();
}

}  // namespace octiva
