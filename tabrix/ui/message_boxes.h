#pragma once
// The two boxes of the program, each with one OK button: an error box captioned "Error"
// with the error icon, a warning box captioned "Warning" with the warning icon. They go
// through the platform's user seam, so tests answer them.

#include <QString>

class QWidget;

namespace tabrix {

void ErrorBox(QWidget* owner, const QString& text);
void WarningBox(QWidget* owner, const QString& text);

}  // namespace tabrix
