#include "twincal/core/settings.h"

#include <cctype>
#include <charconv>
#include <string>

#include "plat/profile.h"
#include "twincal/core/display_state.h"

namespace twincal {
namespace {

struct font_keys {
  const char* face;
  const char* weight;
  const char* italic;
  const char* point_size;
  const char* pitch;
};

constexpr font_keys kTextFontKeys{"Font name", "Weight", "Italic", "Point size", "Pitch"};
constexpr font_keys kTitleFontKeys{"Title Font name", "Title Weight", "Title Italic",
                                   "Title Point size", "Title Pitch"};

font_record read_font(const font_keys& keys) {
  const font_record defaults;
  font_record font;
  font.face_name = plat::profile_get_string("Font", keys.face, defaults.face_name, SETTINGS_FILE);
  font.weight = plat::profile_get_int("Font", keys.weight, defaults.weight, SETTINGS_FILE);
  font.italic = plat::profile_get_int("Font", keys.italic, defaults.italic, SETTINGS_FILE);
  font.point_size =
      plat::profile_get_int("Font", keys.point_size, defaults.point_size, SETTINGS_FILE);
  font.pitch = plat::profile_get_int("Font", keys.pitch, defaults.pitch, SETTINGS_FILE);
  return font;
}

bool write_font(const font_keys& keys, const font_record& font) {
  std::error_code error;
  const auto put = [&](const char* key, const std::string& value) {
    return plat::profile_write_string("Font", key, value, SETTINGS_FILE, error);
  };
  // Every key is written even after a failure, as the dialog's OK writes them all.
  bool ok = put(keys.face, font.face_name);
  ok = put(keys.weight, std::to_string(font.weight)) && ok;
  ok = put(keys.italic, std::to_string(font.italic)) && ok;
  ok = put(keys.point_size, std::to_string(font.point_size)) && ok;
  ok = put(keys.pitch, std::to_string(font.pitch)) && ok;
  return ok;
}

struct option_key {
  const char* name;
  bool comparison_options::*flag;
};

constexpr option_key kOptionKeys[] = {
    {"Ignore case", &comparison_options::ignore_case},
    {"Ignore white space", &comparison_options::ignore_white_space},
    {"Ignore changes in amount of white space", &comparison_options::ignore_space_amount},
    {"Ignore blank lines", &comparison_options::ignore_blank_lines},
    {"Changes within lines", &comparison_options::changes_within_lines},
};

}  // namespace

comparison_options read_comparison_options() {
  comparison_options options;
  for (const option_key& key : kOptionKeys) {
    const bool fallback = options.*key.flag;
    options.*key.flag =
        plat::profile_get_int("Options", key.name, fallback ? 1 : 0, SETTINGS_FILE) != 0;
  }
  return options;
}

bool write_comparison_options(const comparison_options& options) {
  std::error_code error;
  bool ok = true;
  for (const option_key& key : kOptionKeys) {
    ok = plat::profile_write_string("Options", key.name, options.*key.flag ? "1" : "0",
                                    SETTINGS_FILE, error) &&
         ok;
  }
  return ok;
}

int32_t read_tab_size() {
  return plat::profile_get_int("Options", "Tab size", DEFAULT_TAB_SIZE, SETTINGS_FILE);
}

bool write_tab_size_text(std::string_view typed) {
  std::error_code error;
  return plat::profile_write_string("Options", "Tab size", typed, SETTINGS_FILE, error);
}

font_record read_text_font() {
  return read_font(kTextFontKeys);
}

bool write_text_font(const font_record& font) {
  return write_font(kTextFontKeys, font);
}

font_record read_title_font() {
  return read_font(kTitleFontKeys);
}

bool write_title_font(const font_record& font) {
  return write_font(kTitleFontKeys, font);
}

std::optional<int32_t> parse_tab_size_entry(std::string_view text) {
  text = text.substr(0, 9);
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  text.remove_prefix(at);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

bool apply_tab_size_entry(std::string_view text) {
  const auto value = parse_tab_size_entry(text);
  if (!value) return false;
  tab_size = *value;
  // The dialog reads at most 9 characters; those are what is stored.
  (void)write_tab_size_text(text.substr(0, 9));
  host().repaint_panes();
  return true;
}

}  // namespace twincal
