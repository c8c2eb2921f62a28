#pragma once
// Starting another program without waiting for it: an argument vector, never a command
// line for a shell. Passed in, so that tests record what would have been started.

#include <functional>

#include <QString>
#include <QStringList>

namespace octiva {

// Returns true when the program started; otherwise fills `error` with the reason.
using ProgramStart =
    std::function<bool(const QString& program, const QStringList& arguments, QString* error)>;

// QProcess::startDetached.
ProgramStart detached_program_start();

}  // namespace octiva
