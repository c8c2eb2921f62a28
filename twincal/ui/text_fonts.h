#pragma once
// The fonts of the settings file as Qt fonts, and the dialog's choice back as a record.

#include <QFont>

#include "twincal/core/settings.h"

namespace twincal {

// The font a record names. A face this machine does not have ("Terminal") becomes the
// platform's fixed-pitch font; the record itself is left as stored. The logical height is
// a pixel height (negative: character height, as the record holds it).
QFont font_from_record(const font_record& record);

// The record to store for a font the user chose, with its height in pixels at `dpi_y`.
font_record record_from_font(const QFont& font, int dpi_y);

}  // namespace twincal
