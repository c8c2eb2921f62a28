#include "octiva/core/octiva_settings.h"

#include <vector>

#include "octiva/core/binary_record.h"
#include "plat/registry.h"

namespace octiva {

namespace {

std::optional<plat::RegistryKey> open_section() {
  return plat::RegistryKey::open(plat::RegistryRoot::CurrentUser, OctivaSettings::section_key);
}

void load_int(const plat::RegistryKey& key, const char* name, int& target) {
  if (const std::optional<std::uint32_t> value = key.get_dword(name))
    target = static_cast<int>(*value);
}

}  // namespace

void OctivaSettings::load() {
  auto key = open_section();
  if (!key) return;
  if (auto bytes = key->get_binary("Font")) {
    if (auto font = LogicalFont::from_bytes(*bytes)) {
      // A hand-edited height (INT_MIN, 0x7fffffff) is held to a drawable size; the
      // clamped value is what exit stores.
      view_font = *font;
      view_font.clamp_height();
    }
  }
  load_int(*key, "Hex Address", hex_address);
  load_int(*key, "Upper Characters", upper_characters);
  load_int(*key, "Fixed Columns", fixed_columns);
  if (auto value = key->get_string("Text Editor")) text_editor = *value;
  if (auto bytes = key->get_binary("Print Margins"); bytes && bytes->size() == 16) {
    for (std::size_t i = 0; i < 4; ++i) print_margins[i] = get_i32(*bytes, 4 * i);
  }
  load_int(*key, "Value Inspector", value_inspector);
  load_int(*key, "Value Inspector Area", value_inspector_area);
}

bool OctivaSettings::save() const {
  std::error_code error;
  auto key = plat::RegistryKey::create(plat::RegistryRoot::CurrentUser, section_key, error);
  if (!key) return false;
  std::vector<std::uint8_t> margins;
  for (std::int32_t margin : print_margins) put_u32(margins, static_cast<std::uint32_t>(margin));
  std::vector<plat::RegistryValueEntry> entries = {
      {"Font", plat::RegistryValue::from_binary(view_font.to_bytes())},
      {"Hex Address", plat::RegistryValue::from_dword(static_cast<std::uint32_t>(hex_address))},
      {"Upper Characters",
       plat::RegistryValue::from_dword(static_cast<std::uint32_t>(upper_characters))},
      {"Fixed Columns", plat::RegistryValue::from_dword(static_cast<std::uint32_t>(fixed_columns))},
      {"Text Editor", plat::RegistryValue::from_string(text_editor)},
      {"Print Margins", plat::RegistryValue::from_binary(std::move(margins))},
      {"Value Inspector",
       plat::RegistryValue::from_dword(static_cast<std::uint32_t>(value_inspector))},
      {"Value Inspector Area",
       plat::RegistryValue::from_dword(static_cast<std::uint32_t>(value_inspector_area))},
  };
  return key->set_many(entries, error);
}

std::optional<WindowPlacement> load_window_placement() {
  auto key = open_section();
  if (!key) return std::nullopt;
  auto bytes = key->get_binary("WindowPos");
  if (!bytes) return std::nullopt;
  return WindowPlacement::from_bytes(*bytes);
}

bool save_window_placement(const WindowPlacement& placement) {
  std::error_code error;
  auto key = plat::RegistryKey::create(plat::RegistryRoot::CurrentUser, OctivaSettings::section_key,
                                       error);
  return key && key->set_binary("WindowPos", placement.to_bytes(), error);
}

}  // namespace octiva
