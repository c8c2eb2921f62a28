#pragma once
// Where the setup information of the suite's own extension (Joinder.inf, with Joinder.dll
// beside it) lies relative to the running host: installed, PREFIX/bin/filetools-shell
// finds it in PREFIX/<libdir>/filetools/ (lib/filetools, or the multiarch libdir such as
// lib/x86_64-linux-gnu/filetools); in a build tree, bin/filetools-shell finds
// joinder/Joinder.inf beside bin/.

#include <filesystem>
#include <optional>

namespace plat::shell {

// The first of those places that holds Joinder.inf as a regular file; nullopt if none.
std::optional<std::filesystem::path> bundled_setup_information(
    const std::filesystem::path& program);

}  // namespace plat::shell
