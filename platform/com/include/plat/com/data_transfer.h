#pragma once
// Data handed from the shell to an extension: the format description, the storage medium
// and its release, and the file-drop block (clipboard format 15) with its query.

#include <cstdint>
#include <string>
#include <vector>

#include "plat/com/global_memory.h"
#include "plat/com/interfaces.h"

namespace plat::com {

using CLIPFORMAT = std::uint16_t;
struct DVTARGETDEVICE;

constexpr CLIPFORMAT CF_HDROP = 15;
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;

struct FORMATETC {
  CLIPFORMAT cfFormat = 0;
  DVTARGETDEVICE* ptd = nullptr;
  DWORD dwAspect = DVASPECT_CONTENT;
  LONG lindex = -1;
  DWORD tymed = TYMED_NULL;
};

struct STGMEDIUM {
  DWORD tymed = TYMED_NULL;
  HGLOBAL hGlobal = nullptr;
  IUnknown* pUnkForRelease = nullptr;
};

// Frees what the medium holds: through its release object when it has one, else its
// global block. The medium is left empty.
void release_stg_medium(STGMEDIUM* medium);

// The file-drop block: a header followed by the names, each ending in a zero byte, and one
// more zero byte after the last.
struct DROPFILES {
  DWORD pFiles = sizeof(DROPFILES);  // offset of the first name from the block's start
  LONG pt_x = 0;
  LONG pt_y = 0;
  BOOL fNC = 0;
  BOOL fWide = 0;  // names here are bytes (paths as the file system holds them)
};
using HDROP = HGLOBAL;

// A new block holding `paths` in order; nullptr when memory cannot be had.
HDROP make_file_drop(const std::vector<std::string>& paths);

constexpr UINT drop_count_query = 0xFFFFFFFFU;
// With index drop_count_query: the number of names. With a null buffer: the length of
// name `index` without its terminator. Otherwise copies at most size - 1 bytes and a zero
// into the buffer and returns the bytes copied. A malformed block never reads outside
// itself: names are cut at its end; a bad index gives 0.
UINT drag_query_file(HDROP drop, UINT index, char* buffer, UINT size);

// An IDataObject that offers one file-drop block, as the host gives extensions the
// selection. Starts with one reference; each GetData hands out a copy the caller frees.
IDataObject* make_file_drop_data_object(const std::vector<std::string>& paths);

}  // namespace plat::com
