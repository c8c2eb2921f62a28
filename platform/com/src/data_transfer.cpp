#include "plat/com/data_transfer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

namespace plat::com {

void release_stg_medium(STGMEDIUM* medium) {
  if (medium == nullptr) return;
  if (medium->pUnkForRelease != nullptr) {
    medium->pUnkForRelease->Release();
  } else if (medium->tymed == TYMED_HGLOBAL) {
    global_free(medium->hGlobal);
  }
  *medium = STGMEDIUM{};
}

HDROP make_file_drop(const std::vector<std::string>& paths) {
  std::size_t size = sizeof(DROPFILES) + 1;
  for (const auto& path : paths) size += path.size() + 1;
  HGLOBAL block = global_alloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (block == nullptr) return nullptr;
  auto* bytes = static_cast<char*>(global_lock(block));
  const DROPFILES header;
  std::memcpy(bytes, &header, sizeof header);
  std::size_t at = sizeof(DROPFILES);
  for (const auto& path : paths) {
    path.copy(bytes + at, path.size());
    at += path.size() + 1;  // the zero is already there
  }
  global_unlock(block);
  return block;
}

namespace {

// The names of a block, each cut at the block's end if its terminator is missing.
std::vector<std::string_view> drop_names(const char* bytes, std::size_t size) {
  std::vector<std::string_view> names;
  if (size < sizeof(DROPFILES)) return names;
  DROPFILES header;
  std::memcpy(&header, bytes, sizeof header);
  std::size_t at = header.pFiles;
  while (at < size && bytes[at] != '\0') {
    const char* end = static_cast<const char*>(std::memchr(bytes + at, '\0', size - at));
    const std::size_t length =
        end == nullptr ? size - at : static_cast<std::size_t>(end - (bytes + at));
    names.emplace_back(bytes + at, length);
    at += length + 1;
  }
  return names;
}

}  // namespace

UINT drag_query_file(HDROP drop, UINT index, char* buffer, UINT size) {
  const auto* bytes = static_cast<const char*>(global_lock(drop));
  if (bytes == nullptr) return 0;
  const auto names = drop_names(bytes, global_size(drop));
  UINT result = 0;
  if (index == drop_count_query) {
    result = static_cast<UINT>(names.size());
  } else if (index < names.size()) {
    const std::string_view name = names[index];
    if (buffer == nullptr) {
      result = static_cast<UINT>(name.size());
    } else if (size > 0) {
      const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
      std::memcpy(buffer, name.data(), copied);
      buffer[copied] = '\0';
      result = static_cast<UINT>(copied);
    }
  }
  global_unlock(drop);
  return result;
}

namespace {

class FileDropDataObject final : public IDataObject {
 public:
  explicit FileDropDataObject(std::vector<std::string> paths) : paths_(std::move(paths)) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDataObject) {
      *object = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override {
    if (format == nullptr || medium == nullptr) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    const HRESULT offered = QueryGetData(format);
    if (offered != S_OK) return offered;
    medium->hGlobal = make_file_drop(paths_);
    if (medium->hGlobal == nullptr) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    return S_OK;
  }
  HRESULT GetDataHere(const FORMATETC* /*format*/, STGMEDIUM* /*medium*/) override {
    return E_NOTIMPL;
  }
  HRESULT QueryGetData(const FORMATETC* format) override {
    if (format == nullptr) return E_INVALIDARG;
    if (format->cfFormat != CF_HDROP || format->ptd != nullptr ||
        format->dwAspect != DVASPECT_CONTENT || format->lindex != -1 ||
        (format->tymed & TYMED_HGLOBAL) == 0)
      return DV_E_FORMATETC;
    return S_OK;
  }

 private:
  ~FileDropDataObject() = default;

  ULONG references_ = 1;
  std::vector<std::string> paths_;
};

}  // namespace

IDataObject* make_file_drop_data_object(const std::vector<std::string>& paths) {
  return new (std::nothrow) FileDropDataObject(paths);
}

}  // namespace plat::com
