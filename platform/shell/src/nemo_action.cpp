#include "integration_files.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

// Nemo splits the command itself; Quote=double keeps a name with blanks whole.
IntegrationFile nemo_action(const IntegrationPlaces& places) {
  return {places.data_home / "nemo" / "actions" / (std::string(menu_action_id) + ".nemo_action"),
          "[Nemo Action]\nName=" + std::string(menu_action_label) +
              "\nComment=The file tools context menu for the selection\nExec=" +
              key_file_value(field_code_command(places.host, " menu -- %F")) +
              "\nSelection=any\nExtensions=any;\nQuote=double\n",
          0644};
}

}  // namespace plat::shell
