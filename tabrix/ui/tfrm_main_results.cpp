// TfrmMain: the analysis results pane.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

#include "tabrix/core/results_lines.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/tfrm_main.h"

namespace tabrix {

// --- results pane ----------------------------------------------------------------------

void TfrmMain::LastResultData1Click() {
  memDisplay->show();
  memDisplay->raise();
  pnlToolBar->raise();
}

void TfrmMain::DataDump1Click() {
  DisplayBuffer();
}

void TfrmMain::ViewData1Click() {
  memDisplay->hide();
  client->update();
  edtFocusGrab->setFocus();
}

void TfrmMain::ClearAnalysisResults1Click() {
  memDisplay->clear();
}
void TfrmMain::ClearResults1Click() {
  memDisplay->clear();
}

void TfrmMain::AddBreakLine() {
  const int lines = memDisplay->document()->isEmpty() ? 0 : memDisplay->document()->blockCount();
  for (const std::string& line : BreakLines(lines))
    memDisplay->appendPlainText(AnsiToQString(line));
}

void TfrmMain::BeginReport() {
  if (AutoClear)
    memDisplay->clear();
  else
    AddBreakLine();
}

void TfrmMain::AppendResultLine(const QString& line) {
  memDisplay->appendPlainText(line);
  LastResultData1Click();
}

}  // namespace tabrix
