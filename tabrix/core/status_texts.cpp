#include "tabrix/core/status_texts.h"

namespace tabrix {

std::string SelectionStatusText(const ByteRange& selection, const DisplaySettings& display) {
  if (selection.empty()) return {};
  const std::int64_t first = static_cast<std::int64_t>(selection.start) + display.OffsetBase;
  std::string text = display.OffsetLabel + " : " + FormatStatusOffset(first, display.OffsetType);
  if (selection.length > 1) {
    text += " to " + FormatStatusOffset(first + selection.length - 1, display.OffsetType);
  }
  return text;
}

StatusTexts MakeStatusTexts(std::int32_t currentRecord, std::int32_t bytesRead,
                            const ByteRange& selection, const DisplaySettings& display) {
  return {CharacterSetName(display.characterSet), "Rec: " + std::to_string(currentRecord),
          "Len: " + std::to_string(bytesRead), SelectionStatusText(selection, display), ""};
}

}  // namespace tabrix
