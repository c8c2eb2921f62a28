#pragma once
// The framework's checks of numbers typed into dialog edits: a number that does not
// convert, or one outside its range, is reported and the edit gets the focus again, so
// the dialog stays open.

#include <cstdint>
#include <optional>

#include <QString>

class QLineEdit;

namespace octiva {

// Blanks around an optional sign and decimal digits; anything else is no integer. Values
// outside 32 bits are no integer either.
std::optional<std::int32_t> parse_dialog_integer(const QString& text);

// The edit's integer, or nullopt after "Please enter an integer." was shown.
std::optional<std::int32_t> exchange_integer(QLineEdit* edit, const QString& caption);
// False after "Please enter an integer between %1 and %2." was shown.
bool validate_range(QLineEdit* edit, std::int32_t value, std::int32_t low, std::int32_t high,
                    const QString& caption);

}  // namespace octiva
