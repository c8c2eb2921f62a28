#include "integration_files.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

// Nautilus runs the scripts of its folder, named by their label, with the selection as
// arguments.
IntegrationFile nautilus_script(const IntegrationPlaces& places) {
  return {places.data_home / "nautilus" / "scripts" / menu_action_label,
          "#!/bin/sh\n# The file tools context menu for the selected files.\nexec " +
              shell_word(places.host.string()) + " menu -- \"$@\"\n",
          0755};
}

}  // namespace plat::shell
