#pragma once
// The program-wide settings of the hex editor and where they live: the registry key
// HKEY_CURRENT_USER\Software\Quenfield Software\Octiva\Settings. Loaded once at start,
// written back at exit; stored binary records of the wrong size are ignored.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "octiva/core/logical_font.h"
#include "octiva/core/window_placement.h"

namespace octiva {

struct OctivaSettings {
  static constexpr const char* company_key = "Software\\Quenfield Software";
  static constexpr const char* app_key = "Software\\Quenfield Software\\Octiva";
  static constexpr const char* section_key = "Software\\Quenfield Software\\Octiva\\Settings";
  // "notepad.exe" does not exist here; xdg-open hands the file to the desktop's editor.
  static constexpr const char* default_text_editor = "xdg-open";

  LogicalFont view_font = LogicalFont::default_view_font();
  int hex_address = 1;
  int upper_characters = 0;
  int fixed_columns = 0;
  std::string text_editor = default_text_editor;
  // left, top, right, bottom in thousandths of an inch
  std::array<std::int32_t, 4> print_margins{1000, 1000, 1000, 1000};
  // The value inspector panel: shown (1) or not, and the window side it is docked to
  // (1 left, 2 right, 4 top, 8 bottom).
  int value_inspector = 0;
  int value_inspector_area = 2;

  // Reads every value present; a missing value or one of the wrong kind or size keeps the
  // current one.
  void load();
  // Writes all values in the order "Font", "Hex Address", "Upper Characters",
  // "Fixed Columns", "Text Editor", "Print Margins", "Value Inspector",
  // "Value Inspector Area". Returns false when the store fails.
  bool save() const;

  friend bool operator==(const OctivaSettings&, const OctivaSettings&) = default;
};

// The main window's placement, "WindowPos" in the same section; nullopt unless 44 bytes.
std::optional<WindowPlacement> load_window_placement();
bool save_window_placement(const WindowPlacement& placement);

}  // namespace octiva
