// TfrmMain: moving between records, the record length and the file origin.
#include "plat/user_seam.h"
#include "tabrix/core/convert.h"
#include "tabrix/core/record_commands.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/tfrm_record_length.h"
#include "tabrix/ui/tfrm_record_types.h"

namespace tabrix {

// --- record moves ----------------------------------------------------------------------

// First, Previous (towards the first record), Next and Last (towards the last): nothing
// to do at the end they move towards.
void TfrmMain::MoveRecord(void (*move)(ViewerState&), bool towardsLast) {
  if (!FileUnchanged()) return;
  if (state_.CurrentRecord == (towardsLast ? state_.LastRecord : state_.FirstRecord)) return;
  move(state_);
  DisplayBuffer();
}

void TfrmMain::spdGotoClick() {
  const auto text = plat::user().input_text(this, QStringLiteral("Goto Record"),
                                            QStringLiteral("Enter the new record number :"),
                                            QString::number(state_.CurrentRecord));
  if (!text || !FileUnchanged()) return;
  const auto number = TryStrToInt(QStringToAnsi(*text));
  if (!number) {
    Warning(QStringLiteral("You must enter a valid record number"));
    return;
  }
  if (*number > state_.LastRecord) {
    Warning(QStringLiteral(
        "The record number entered exceeds the size of the current file\n\nSetting the record "
        "position to the final record"));
    MoveRecord(MoveLast, true);
    return;
  }
  GotoRecord(state_, *number);
  DisplayBuffer();
}

void TfrmMain::menRecordLengthClick() {
  if (frmRecordLength == nullptr) CreateDialogs();
  frmRecordLength->exec();
}

void TfrmMain::ApplyRecordLength(int lrecl) {
  // A file shortened meanwhile is opened again first; the new length then counts what it
  // holds now.
  FileUnchanged();
  // The core refuses a length its record buffer cannot hold; nothing is stored then.
  if (!ChangeRecordLength(state_, lrecl)) return;
  settings_.StoreRecordLength(lrecl);
  EmptyRecordTypesList();
  if (state_.fileOpen) DisplayBuffer();
}

void TfrmMain::SetFileOrigin1Click() {
  if (state_.SelStart < 0 || !FileUnchanged()) return;
  SetFileOrigin(state_);
  DisplayBuffer();
}

void TfrmMain::ZeroFileOrigin1Click() {
  if (!FileUnchanged()) return;
  ZeroFileOrigin(state_);
  DisplayBuffer();
}

// Opening a file and changing the record length empty the Record Types dialog's list.
void TfrmMain::EmptyRecordTypesList() {
  if (frmRecordTypes != nullptr) frmRecordTypes->EmptyList();
}

}  // namespace tabrix
