#include "twincal/ui/message_boxes.h"

#include <string>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "plat/user_seam.h"
#include "twincal/core/messages.h"
#include "twincal/ui/display_text.h"

namespace twincal {
namespace {

void show_box(std::string_view text, message_kind kind) {
  const bool error = kind == message_kind::Error;
  plat::user().message_box({nullptr, display_text(text), QString::fromLatin1(message_caption(kind)),
                            plat::MessageButtons::Ok,
                            error ? plat::MessageIcon::Error : plat::MessageIcon::Information});
}

}  // namespace

void install_message_boxes(std::function<bool()> quiet) {
  set_message_sink([quiet = std::move(quiet)](std::string_view text, message_kind kind) {
    if (quiet && quiet()) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
      show_box(text, kind);
      return;
    }
    // The engine waits for the box to close, as it would on one thread; the window's
    // event loop shows it meanwhile.
    const std::string copy(text);
    QMetaObject::invokeMethod(
        app,
        [&copy, kind, &quiet] {
          if (quiet && quiet()) return;
          show_box(copy, kind);
        },
        Qt::BlockingQueuedConnection);
  });
}

}  // namespace twincal
