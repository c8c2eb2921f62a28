#pragma once
// The helpers every low-level file routine of the suite needs.

#include <cstddef>
#include <cstdint>
#include <system_error>

namespace plat {

// errno as a std::error_code, read at once so nothing in between can change it.
std::error_code last_error();

// Writes all `size` bytes, going on after short writes and EINTR. On failure `error` says
// why (a write that makes no progress is reported as ENOSPC rather than looping).
bool write_all(int fd, const void* data, std::size_t size, std::error_code& error);

// Reads up to `size` bytes at `offset` without moving the descriptor's position, going on
// after short reads and EINTR; returns how many it got, fewer only where the file ends or
// a read failed (then `error` says why, and is cleared otherwise).
std::size_t read_at(int fd, void* data, std::size_t size, std::int64_t offset,
                    std::error_code& error);

}  // namespace plat
