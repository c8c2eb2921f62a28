#pragma once
// Result codes of the component protocol the shell and its extensions speak, with the
// numeric values programs written for it compare against.

#include <cstdint>

namespace plat::com {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using UINT_PTR = std::uintptr_t;

constexpr HRESULT make_hresult(std::uint32_t bits) {
  return static_cast<HRESULT>(bits);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = make_hresult(0x80004001U);
constexpr HRESULT E_NOINTERFACE = make_hresult(0x80004002U);
constexpr HRESULT E_POINTER = make_hresult(0x80004003U);
constexpr HRESULT E_FAIL = make_hresult(0x80004005U);
constexpr HRESULT E_UNEXPECTED = make_hresult(0x8000FFFFU);
constexpr HRESULT E_OUTOFMEMORY = make_hresult(0x8007000EU);
constexpr HRESULT E_INVALIDARG = make_hresult(0x80070057U);
constexpr HRESULT DV_E_FORMATETC = make_hresult(0x80040064U);
constexpr HRESULT CLASS_E_NOAGGREGATION = make_hresult(0x80040110U);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = make_hresult(0x80040111U);

constexpr bool succeeded(HRESULT result) {
  return result >= 0;
}
constexpr bool failed(HRESULT result) {
  return result < 0;
}

// A success code carrying a number in its low 16 bits (QueryContextMenu's count of
// command identifiers used).
constexpr HRESULT make_success(std::uint32_t code) {
  return static_cast<HRESULT>(code & 0xFFFFU);
}
constexpr std::uint32_t result_code(HRESULT result) {
  return static_cast<std::uint32_t>(result) & 0xFFFFU;
}

}  // namespace plat::com
