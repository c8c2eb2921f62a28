#pragma once

namespace octiva {

// The hex editor's private clipboard format: the bytes with their count in front, so that
// bytes copied here paste back exactly, zero bytes included. Qt names clipboard formats
// by string when data is put on the clipboard, so there is nothing to register at start
// and nothing there that can fail.

inline constexpr char octiva_clipboard_format[] = "Octiva binary data";

}  // namespace octiva
