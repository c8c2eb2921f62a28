#include "tabrix/ui/command_line.h"

#include "tabrix/core/viewer_state.h"

namespace tabrix {

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  qsizetype i = 0;
  if (i < arguments.size() && arguments[i] == QLatin1String("--lrecl")) {
    bool ok = false;
    const int n = i + 1 < arguments.size() ? arguments[i + 1].toInt(&ok) : 0;
    if (!ok || n < 1 || n > kRecordBufferSize) {
      line.error =
          QStringLiteral("--lrecl needs a record length from 1 to %1").arg(kRecordBufferSize);
      return line;
    }
    line.lrecl = n;
    i += 2;
  }
  if (i < arguments.size()) line.file = arguments[i++];
  if (i < arguments.size()) line.error = QStringLiteral("usage: tabrix [--lrecl N] [FILE]");
  return line;
}

}  // namespace tabrix
