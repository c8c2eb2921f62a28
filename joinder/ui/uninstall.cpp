#include "joinder/ui/uninstall.h"

#include <QString>

#include "joinder/core/boot_deletion.h"
#include "joinder/ui/concat_dialog.h"
#include "joinder/ui/messages.h"
#include "plat/user_seam.h"

namespace joinder {

void run_uninstall(plat::com::HWND window) {
  BootDeletion deletion;
  std::error_code error;
  if (!write_boot_deletion(deletion, error)) {
    // The entries stay, so the extension stays usable and can be removed again later.
    plat::user().message_box(
        {owner_widget(window), QString::fromLatin1(wininit_failed_message), joinder_caption()});
    return;
  }
  plat::user().message_box({nullptr, QString::fromStdString(deletion.message), joinder_caption()});
  remove_registration();
}

}  // namespace joinder
