// TfrmMain: the analyses of the Data menu and the selection popup, and the Extract menu.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QFile>

#include "tabrix/core/code_page_text.h"
#include "tabrix/core/copybook.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/field_plot.h"
#include "tabrix/core/field_search.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_plot.h"
#include "tabrix/core/text_file.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/file_dialogs.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/results_pane.h"
#include "tabrix/ui/tfrm_auto_plot.h"
#include "tabrix/ui/tfrm_copybook_options.h"
#include "tabrix/ui/tfrm_extract_parms.h"
#include "tabrix/ui/tfrm_field_properties.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/tfrm_num_plot_options.h"
#include "tabrix/ui/tfrm_record_types.h"
#include "tabrix/ui/tfrm_redundant_data.h"

namespace tabrix {
namespace {

const QString kFieldListFilter = QStringLiteral("Tabrix Extracts (*.tbx)");
const QString kCopybookFilter =
    QStringLiteral("COBOL Copybooks (*.cpy *.cob *.cbl *.txt);;All Files (*)");
// Copybooks of thousands of lines take some hundred kilobytes.
constexpr std::int64_t kLongestCopybook = 16 << 20;

// Report lines written in Windows-1252 (the numeric plot's locale separators, the
// copybook's names) as the results pane takes them, in UTF-8.
std::vector<std::string> Utf8Lines(std::vector<std::string> lines) {
  for (std::string& line : lines) line = Utf8FromCodePage(line);
  return lines;
}

}  // namespace

void TfrmMain::SetAnalysesEnabled(bool enabled) {
  // Without an open file there is nothing to analyse, and after a failed open the old
  // record would be reported under the new name.
  for (QAction* a : analysisItems_) a->setEnabled(enabled);
}

void TfrmMain::menRecordTypesClick() {
  if (!state_.fileOpen || !FileUnchanged()) return;
  frmRecordTypes->exec();
  DisplayBuffer();
}

void TfrmMain::menRedundantClick() {
  if (!state_.fileOpen || !FileUnchanged()) return;
  frmRedundantData->exec();
}

// Forward and Backward Until Change, First and Last Occurence of the selected field.
void TfrmMain::Search(std::optional<std::string> (*search)(ViewerState&)) {
  if (!state_.fileOpen || state_.SelStart < 0 || !FileUnchanged()) return;
  if (const std::optional<std::string> message = search(state_))
    ErrorBox(this, AnsiToQString(*message));
  DisplayBuffer();
}

// A plot's lines, computed while the plot window shows its progress and offers Cancel.
std::vector<std::string> TfrmMain::Plot(
    const std::function<std::vector<std::string>(const ProgressFn&, const StopFn&)>& plot) {
  const ProgressFn progress = frmAutoPlot->Begin(QStringLiteral("Plotting Field. Please Wait"));
  std::vector<std::string> lines;
  try {
    lines = plot(progress, frmAutoPlot->Stop());
  } catch (...) {
    frmAutoPlot->End();
    throw;
  }
  frmAutoPlot->End();
  return lines;
}

void TfrmMain::FieldPlot1Click() {
  if (!state_.fileOpen || state_.SelStart < 0 || !FileUnchanged()) return;
  results_->AppendReport(Plot([this](const ProgressFn& progress, const StopFn& stop) {
    return FieldPlot(state_, settings_.Display(), progress, stop);
  }));
}

void TfrmMain::NumericPlot1Click() {
  if (!state_.fileOpen || state_.SelStart < 0) return;
  frmNumPlotOptions->Preset(
      PresetNumericPlot(state_.GetFieldText(state_.SelStart, state_.SelLength), state_.SelLength));
  frmNumPlotOptions->exec();
  if (frmNumPlotOptions->Cancelled() || !FileUnchanged()) return;
  results_->AppendReport(Utf8Lines(Plot([this](const ProgressFn& progress, const StopFn& stop) {
    return NumericPlot(state_, frmNumPlotOptions->Options(), settings_.Display(),
                       PlatformNumberSeparators(), progress, stop);
  })));
}

void TfrmMain::menExtractAddClick() {
  if (state_.SelStart < 0) return;
  if (extractList_.full()) {
    WarningBox(this, QString::fromLatin1(kExtractListFullText));
    return;
  }
  frmFieldProperties->Preset(PresetNewField(frmFieldProperties->Field(), state_.SelStart,
                                            state_.SelLength, extractList_.size()));
  frmFieldProperties->exec();
  if (frmFieldProperties->Cancelled()) return;
  extractList_.Add(frmFieldProperties->Field());
}

void TfrmMain::ViewFieldList1Click() {
  if (extractList_.empty()) {
    WarningBox(this, QString::fromLatin1(kNoFieldsText));
    return;
  }
  frmExtractParms->exec();
}

void TfrmMain::LoadFieldList1Click() {
  const std::string path =
      AskOpenFileName(this, QStringLiteral("Load Extract Field List"),
                      ProposedFieldListName(state_.fileName), kFieldListFilter);
  if (path.empty()) return;
  // A line that is not what it should be throws: the general error box shows it, and the
  // entries read before it stay.
  const FieldListLoad load = LoadFieldList(extractList_, path);
  if (load.full) WarningBox(this, QString::fromLatin1(kExtractListFullText));
  ViewFieldList1Click();
}

void TfrmMain::ImportCopybook1Click() {
  if (frmCopybookOptions == nullptr) CreateDialogs();
  const std::string path =
      AskOpenFileName(this, QStringLiteral("Import Copybook"),
                      std::filesystem::path(state_.fileName).parent_path() / "", kCopybookFilter);
  if (path.empty()) return;
  const std::string text = ReadTextFile(path, kLongestCopybook);
  if (frmCopybookOptions->exec() != QDialog::Accepted) return;
  const CopybookOptions options = frmCopybookOptions->Options();
  const CopybookResult result = ReadCopybook(text, options);
  const QString name = QFile::decodeName(QByteArray::fromStdString(path));
  if (result.error) {
    // Nothing is imported: the field list stays as it was.
    ErrorBox(this, QStringLiteral("The copybook %1 cannot be imported.\n").arg(name) +
                       AnsiToQString(CopybookErrorText(*result.error)));
    return;
  }
  extractList_.Clear();
  for (const ExtractField& field : result.layout.fields) extractList_.Add(field);
  results_->AppendReport(Utf8Lines(CopybookImportReport(result.layout, QStringToAnsi(name),
                                                        options.recordOffset, state_.LRECL)));
  if (result.layout.fieldCount > static_cast<std::int64_t>(kMaxExtractFields)) {
    WarningBox(this, QString::fromLatin1(kExtractListFullText) +
                         QStringLiteral("\nThe copybook has %1 fields: those from %2 on were left "
                                        "out.")
                             .arg(result.layout.fieldCount)
                             .arg(AnsiToQString(result.layout.firstLeftOut)));
  }
  ViewFieldList1Click();
}

void TfrmMain::SaveFieldList1Click() {
  if (extractList_.empty()) {
    WarningBox(this, QString::fromLatin1(kNoFieldsText));
    return;
  }
  const std::string path = AskSaveFileName(this, QStringLiteral("Save Extract Field List"),
                                           ProposedFieldListName(state_.fileName), kFieldListFilter,
                                           QStringLiteral("tbx"));
  if (path.empty()) return;
  SaveFieldList(extractList_, path, state_.file ? state_.file->fd() : -1);
}

}  // namespace tabrix
