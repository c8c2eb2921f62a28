#include "octiva/core/logical_font.h"

#include <algorithm>
#include <cstring>

#include "octiva/core/binary_record.h"

namespace octiva {

LogicalFont LogicalFont::default_view_font() {
  LogicalFont font;
  font.height = -13;
  font.set_face("Courier");
  return font;
}

bool LogicalFont::clamp_height() {
  if (height == 0) return false;
  const std::int64_t magnitude =
      std::clamp<std::int64_t>(std::llabs(std::int64_t{height}), 1, max_pixel_height);
  const auto clamped = static_cast<std::int32_t>(height < 0 ? -magnitude : magnitude);
  const bool changed = clamped != height;
  height = clamped;
  return changed;
}

std::string LogicalFont::face() const {
  const auto end = std::find(face_name.begin(), face_name.end(), '\0');
  return std::string(face_name.begin(), end);
}

void LogicalFont::set_face(const std::string& name) {
  face_name.fill('\0');
  std::memcpy(face_name.data(), name.data(), std::min(name.size(), face_size - 1));
}

std::vector<std::uint8_t> LogicalFont::to_bytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(record_size);
  for (std::int32_t field : {height, width, escapement, orientation, weight})
    put_u32(out, static_cast<std::uint32_t>(field));
  for (std::uint8_t field : {italic, underline, strike_out, char_set, out_precision, clip_precision,
                             quality, pitch_and_family})
    out.push_back(field);
  for (char c : face_name) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

std::optional<LogicalFont> LogicalFont::from_bytes(const std::vector<std::uint8_t>& in) {
  if (in.size() != record_size) return std::nullopt;
  LogicalFont font;
  font.height = get_i32(in, 0);
  font.width = get_i32(in, 4);
  font.escapement = get_i32(in, 8);
  font.orientation = get_i32(in, 12);
  font.weight = get_i32(in, 16);
  font.italic = in[20];
  font.underline = in[21];
  font.strike_out = in[22];
  font.char_set = in[23];
  font.out_precision = in[24];
  font.clip_precision = in[25];
  font.quality = in[26];
  font.pitch_and_family = in[27];
  for (std::size_t i = 0; i < face_size; ++i) font.face_name[i] = static_cast<char>(in[28 + i]);
  return font;
}

}  // namespace octiva
