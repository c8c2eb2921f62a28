#pragma once
// The record the shell fills when the user chooses an extension's item.

#include <cstdint>

#include "plat/com/interfaces.h"

namespace plat::com {

struct CMINVOKECOMMANDINFO {
  DWORD cbSize = sizeof(CMINVOKECOMMANDINFO);
  DWORD fMask = 0;
  HWND hwnd = nullptr;
  // A command offset in the low 16 bits (high bits 0), or a verb as text.
  const char* lpVerb = nullptr;
  const char* lpParameters = nullptr;
  const char* lpDirectory = nullptr;
  int nShow = 1;
  DWORD dwHotKey = 0;
  void* hIcon = nullptr;
};

constexpr int SW_SHOWNORMAL = 1;

// GetCommandString's kinds of string.
constexpr UINT GCS_VERBA = 0;
constexpr UINT GCS_HELPTEXTA = 1;
constexpr UINT GCS_VALIDATEA = 2;
constexpr UINT GCS_VERBW = 4;
constexpr UINT GCS_HELPTEXTW = 5;

inline const char* make_int_resource(UINT offset) {
  // The protocol carries an offset in the verb pointer itself.
  return reinterpret_cast<const char*>(  // NOLINT(performance-no-int-to-ptr)
      static_cast<std::uintptr_t>(offset & 0xFFFFU));
}
inline bool is_text_verb(const char* verb) {
  return (reinterpret_cast<std::uintptr_t>(verb) >> 16) != 0;
}
inline UINT verb_offset(const char* verb) {
  return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(verb) & 0xFFFFU);
}

}  // namespace plat::com
