#pragma once
// The launcher entries the suite installs (data/applications/filetools-<program>.desktop),
// compiled into the host from those same files, so that `integrate` writes them for a
// user without a second copy and without looking for them beside the program.

#include <vector>

namespace plat::shell {

struct ApplicationEntryText {
  const char* program;  // "octiva": the entry is filetools-octiva.desktop
  const char* text;     // the installed file, byte for byte
};

const std::vector<ApplicationEntryText>& application_entry_texts();

}  // namespace plat::shell
