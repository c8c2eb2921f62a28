#include "octiva/framework/data_exchange.h"

#include <QLineEdit>

#include "plat/user_seam.h"

namespace octiva {

namespace {

void refuse(QLineEdit* edit, const QString& text, const QString& caption) {
  plat::user().message_box(
      {edit->window(), text, caption, plat::MessageButtons::Ok, plat::MessageIcon::Warning});
  edit->setFocus();
  edit->selectAll();
}

}  // namespace

std::optional<std::int32_t> parse_dialog_integer(const QString& text) {
  const QString trimmed = text.trimmed();
  qsizetype i = 0;
  if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) ++i;
  if (i == trimmed.size()) return std::nullopt;
  std::int64_t value = 0;
  for (qsizetype k = i; k < trimmed.size(); ++k) {
    const char16_t c = trimmed[k].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (trimmed[0] == u'-') value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> exchange_integer(QLineEdit* edit, const QString& caption) {
  const std::optional<std::int32_t> value = parse_dialog_integer(edit->text());
  if (!value) refuse(edit, QStringLiteral("Please enter an integer."), caption);
  return value;
}

bool validate_range(QLineEdit* edit, std::int32_t value, std::int32_t low, std::int32_t high,
                    const QString& caption) {
  if (value >= low && value <= high) return true;
  refuse(edit, QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high),
         caption);
  return false;
}

}  // namespace octiva
