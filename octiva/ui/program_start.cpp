#include "octiva/ui/program_start.h"

#include <QProcess>

namespace octiva {

ProgramStart detached_program_start() {
  return [](const QString& program, const QStringList& arguments, QString* error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached()) return true;
    if (error) *error = process.errorString();
    return false;
  };
}

}  // namespace octiva
