#pragma once
// The settings file "twincal.ini" (in the Windows directory, through the profile
// functions): the tab width, the comparison options and the two fonts. Read at start, written as
// soon as a dialog changes them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "twincal/core/file_side.h"

namespace twincal {

inline constexpr const char* SETTINGS_FILE = "twincal.ini";

// A font as the settings store it (the logical font record's fields).
struct font_record {
  std::string face_name = "Terminal";
  int32_t weight = 400;
  int32_t italic = 0;
  int32_t point_size = -12;  // the logical height; negative: character height
  int32_t pitch = 0;         // pitch and family
  bool operator==(const font_record&) const = default;
};

// "Options"/"Tab size", default 8.
int32_t read_tab_size();
// Writes the text exactly as the user typed it.
bool write_tab_size_text(std::string_view typed);

// "Options": "Ignore case", "Ignore white space", "Ignore changes in amount of white space",
// "Ignore blank lines" (0 or 1, default 0) and "Changes within lines" (default 1).
comparison_options read_comparison_options();
bool write_comparison_options(const comparison_options& options);

// "Font": "Font name", "Weight", "Italic", "Point size", "Pitch".
font_record read_text_font();
bool write_text_font(const font_record& font);
// "Font": "Title Font name", "Title Weight", "Title Italic", "Title Point size", "Title Pitch".
font_record read_title_font();
bool write_title_font(const font_record& font);

// The Tab size dialog's entry: at most its first 9 characters, which must begin with a
// decimal integer ("3x" gives 3); nothing when they do not.
std::optional<int32_t> parse_tab_size_entry(std::string_view text);

// OK in the Tab size dialog: when the entry begins with a number, tab_size becomes it, the
// text as typed is stored, both panes are repainted, and true is returned.
bool apply_tab_size_entry(std::string_view text);

}  // namespace twincal
