#pragma once
// Joining the selected files, in order, into the target: everything is written into an
// unnamed file in the target's folder (plat::ReplacementFile), synced, given the target's
// permission bits and renamed over the target in one step, so the target (which may be one
// of the sources) is replaced only by a complete join, and a join that is stopped or killed
// leaves nothing. Only when that last rename fails is the complete data kept for the user,
// as "Ulv<4 hex digits>.tmp" in the target's folder. Each source is copied by the kernel in
// bounded pieces until a read returns 0, whatever its size was when we looked: another
// program may shorten or lengthen it meanwhile, and only bytes read are written.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "plat/replacement_file.h"

namespace joinder {

struct JoinOutcome {
  enum class Kind {
    Joined,
    SourceRefused,   // `path` is missing or not a regular file; nothing was written
    TempNotCreated,  // no file for the data could be made in the target's folder
    AppendFailed,    // `path` could not be opened or read, or the copy could not be written;
                     // the data is gone
    SyncFailed,      // the joined data could not be made durable; the data is gone
    RenameFailed,    // the target could not be replaced; the complete data is kept as the
                     // temporary file `path`
    CommitFailed,    // the target (`path`) could not be replaced, and the data could not be
                     // kept under a name either
    Cancelled,       // the progress function asked to stop; the data is gone
  };
  Kind kind = Kind::Joined;
  std::filesystem::path path;
  std::error_code error;
};

// Told the bytes joined so far and the sum of the sources' sizes as they were at the start
// (a source may change meanwhile); returning false stops the join.
using JoinProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Appends the whole of `name` to `output`, in pieces, telling `progress` (when given)
// after each; `done` counts the bytes joined so far. False with `error` set on a failure;
// a stop asked by `progress` is false with `cancelled` set.
bool append_file(plat::ReplacementFile& output, const std::filesystem::path& name,
                 std::error_code& error, const JoinProgress& progress = {},
                 std::uint64_t* done = nullptr, std::uint64_t total = 0, bool* cancelled = nullptr);

JoinOutcome join_into(const std::filesystem::path& target,
                      const std::vector<std::filesystem::path>& sources,
                      const JoinProgress& progress = {});

constexpr const char* temp_prefix = "Ulv";

}  // namespace joinder
