#pragma once
// The suite's version, one number for every program (the build's project version).

namespace plat {

// "0.1.0", say.
const char* suite_version();

// The line a program's --version prints: "octiva (file tools) 0.1.0".
void print_version_line(const char* program);

}  // namespace plat
