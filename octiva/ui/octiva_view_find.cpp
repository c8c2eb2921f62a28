// The view's Find, Find Next and Go to commands.
#include <QMainWindow>
#include <QStatusBar>

#include "octiva/core/find_pattern_text.h"
#include "octiva/core/pattern_search.h"
#include "octiva/core/piece_file.h"
#include "octiva/ui/find_dlg.h"
#include "octiva/ui/goto_dlg.h"
#include "octiva/ui/hex_wnd.h"
#include "octiva/ui/octiva_title.h"
#include "octiva/ui/octiva_view.h"
#include "octiva/ui/search_guard.h"
#include "plat/user_seam.h"

namespace octiva {

void COctivaView::OnEditFind() {
  CPieceFile* file = File();
  if (!file) return;
  CFindDlg dialog(this);
  // A selection is the pattern offered; otherwise the last one.
  std::vector<std::uint8_t> shown = find_pattern;
  const auto [start, length] = hex_->GetSelection();
  if (length != 0) {
    shown.resize(std::min<std::size_t>(static_cast<std::size_t>(length), max_pattern_bytes));
    try {
      file->Seek(start, CFile::begin);
      shown.resize(file->Read(shown.data(), static_cast<std::uint32_t>(shown.size())));
    } catch (const CFileException& error) {
      ReportFileError(error);
      return;
    }
  }
  dialog.SetPattern(shown);
  if (dialog.exec() != QDialog::Accepted) return;
  search_down = dialog.Direction() == 1;
  match_case = dialog.MatchCase();
  find_pattern = dialog.Pattern();
  FindNext();
}

void COctivaView::FindNext() {
  CPieceFile* file = File();
  // An empty pattern searches nothing and says nothing.
  if (!file || find_pattern.empty()) return;
  const std::int32_t caret = hex_->CaretOffset();
  const SearchRequest request{find_pattern, match_case, search_down, caret};
  std::optional<std::int64_t> found;
  try {
    auto* frame = qobject_cast<QMainWindow*>(window());
    SearchGuard guard(frame ? frame->statusBar() : nullptr);
    found =
        octiva::find_pattern(*file, request, [&guard](std::int64_t searched, std::int64_t total) {
          return guard.Continue(searched, total);
        });
  } catch (const CFileException& error) {
    ReportFileError(error);
    return;
  }
  if (!found) {
    plat::user().message_box({this, QStringLiteral("Specified data pattern not found."),
                              octiva_title(), plat::MessageButtons::Ok,
                              plat::MessageIcon::Warning});
    return;
  }
  const auto length = static_cast<std::int64_t>(find_pattern.size());
  if (search_down) {
    hex_->SetAnchor(*found);
    hex_->SetCaret(*found + length, true);
  } else {
    // The caret on the match's first byte, so the next upward search begins before it.
    hex_->SetAnchor(*found + length);
    hex_->SetCaret(*found, true);
  }
}

void COctivaView::OnEditGoto() {
  if (!File()) return;
  CGotoDlg dialog(hex_->CaretOffset(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::optional<std::int64_t> value = parse_offset(dialog.OffsetText().toStdString());
  if (!value) {
    plat::user().message_box(
        {this,
         QStringLiteral(
             "Enter offset either as a decimal or as a hexadecimal (precede with 0x) format."),
         octiva_title(), plat::MessageButtons::Ok, plat::MessageIcon::Warning});
    return;
  }
  const std::int64_t target =
      goto_target(*value, dialog.Origin(), hex_->Layout().data_length, hex_->CaretOffset());
  hex_->SetCaret(target, true);
  hex_->SetAnchor(target);
}

}  // namespace octiva
