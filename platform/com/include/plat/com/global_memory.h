#pragma once
// Global memory blocks: the handles in which the shell hands data (the file-drop block) to
// an extension. A block knows its size; the receiver frees it.

#include <cstddef>

#include "plat/com/result.h"

namespace plat::com {

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

// The contents start zeroed whatever the flags; nullptr when the memory cannot be had.
HGLOBAL global_alloc(UINT flags, std::size_t size);
// The block's bytes, valid until the matching global_unlock (nullptr for a null handle).
void* global_lock(HGLOBAL block);
bool global_unlock(HGLOBAL block);
std::size_t global_size(HGLOBAL block);
// Returns nullptr once the block is freed, as the platform's call does.
HGLOBAL global_free(HGLOBAL block);

}  // namespace plat::com
