#pragma once
// The framework's report of a file error raised by a command: the error's text in a box
// with one OK button, captioned with the application's title.

#include <QString>

class QWidget;

namespace octiva {

class CFileException;

void report_file_error(QWidget* owner, const CFileException& error, const QString& caption);

}  // namespace octiva
