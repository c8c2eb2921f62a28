#include "plat/com/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace plat::com {

struct GlobalBlock {
  std::size_t size = 0;
  int locks = 0;
  unsigned char* data = nullptr;
};

HGLOBAL global_alloc(UINT /*flags*/, std::size_t size) {
  auto* block = new (std::nothrow) GlobalBlock;
  if (block == nullptr) return nullptr;
  // One byte more than asked, so that an empty block still has an address to lock.
  block->data = static_cast<unsigned char*>(std::calloc(size + 1, 1));
  if (block->data == nullptr) {
    delete block;
    return nullptr;
  }
  block->size = size;
  return block;
}

void* global_lock(HGLOBAL block) {
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->data;
}

bool global_unlock(HGLOBAL block) {
  if (block == nullptr || block->locks == 0) return false;
  --block->locks;
  return block->locks > 0;
}

std::size_t global_size(HGLOBAL block) {
  return block == nullptr ? 0 : block->size;
}

HGLOBAL global_free(HGLOBAL block) {
  if (block == nullptr) return nullptr;
  std::free(block->data);
  delete block;
  return nullptr;
}

}  // namespace plat::com
