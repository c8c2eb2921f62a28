#pragma once
// The texts of the five status bar panels.

#include <array>
#include <cstdint>
#include <string>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/selection.h"

namespace tabrix {

using StatusTexts = std::array<std::string, 5>;

// Panel 3 alone: the selection's first offset and, for more than one byte, its last.
std::string SelectionStatusText(const ByteRange& selection, const DisplaySettings& display);

StatusTexts MakeStatusTexts(std::int32_t currentRecord, std::int32_t bytesRead,
                            const ByteRange& selection, const DisplaySettings& display);

}  // namespace tabrix
