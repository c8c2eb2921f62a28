#pragma once
// The report of a failed system service (a program that did not start, a clipboard that
// could not be used): the system's text for the failure, or "Unknown Error" when it has
// none, after the command text when there is one, in a box with one OK button.

#include <QString>

class QWidget;

namespace octiva {

// The text the box shows: "command\r\nsystem text", or the system text alone.
QString system_error_text(const QString& system_text, const QString& command = {});
void show_system_error(QWidget* owner, const QString& caption, const QString& system_text,
                       const QString& command = {});

}  // namespace octiva
