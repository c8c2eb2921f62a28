// The view's Copy, Paste, Insert and Delete commands.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "octiva/core/clipboard_blocks.h"
#include "octiva/core/piece_file.h"
#include "octiva/ui/hex_wnd.h"
#include "octiva/ui/insert_dlg.h"
#include "octiva/ui/octiva_doc.h"
#include "octiva/ui/octiva_title.h"
#include "octiva/ui/octiva_view.h"
#include "octiva/ui/system_error_report.h"
#include "octiva/ui/update_hints.h"
#include "plat/code_page.h"
#include "plat/code_page_qt.h"
#include "plat/user_seam.h"

namespace octiva {

namespace {

const QString private_format = QString::fromLatin1(private_clipboard_format);

// The text other programs see: the bytes up to the first zero, as characters of the code
// page; a byte the code page leaves unassigned becomes "?".
QString clipboard_text(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t character =
        plat::code_page_assigns(byte) ? plat::code_page_to_unicode(byte) : U'?';
    text.append(QChar(static_cast<char16_t>(character)));
  }
  return text;
}

}  // namespace

bool COctivaView::ClipboardOffersData() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && (data->hasFormat(private_format) || data->hasText());
}

EditPlace COctivaView::Place() const {
  return {hex_->CaretOffset(), hex_->AnchorOffset()};
}

bool COctivaView::CanUndo() const {
  const CPieceFile* file = File();
  return file && !file->IsReadOnly() && file->History().CanUndo();
}

bool COctivaView::CanRedo() const {
  const CPieceFile* file = File();
  return file && !file->IsReadOnly() && file->History().CanRedo();
}

void COctivaView::UndoOrRedo(bool undo) {
  CPieceFile* file = File();
  if (!file || file->IsReadOnly()) return;
  std::optional<EditPlace> place;
  try {
    place = undo ? file->History().Undo(*file) : file->History().Redo(*file);
  } catch (const CFileException& error) {
    ReportFileError(error);
    return;
  }
  if (!place) return;
  hex_->SetDataSource(file);
  hex_->SetCaret(place->caret, true);
  hex_->SetAnchor(place->anchor);
  if (COctivaDoc* doc = GetOctivaDoc()) {
    // Back at the saved bytes the document is not modified; anywhere else it is.
    doc->SetModifiedFlag(!file->History().AtSavedState());
    doc->UpdateAllViews(nullptr, HINT_DATA);
  }
}

void COctivaView::OnEditUndo() {
  UndoOrRedo(true);
}

void COctivaView::OnEditRedo() {
  UndoOrRedo(false);
}

void COctivaView::OnEditCopy() {
  CPieceFile* file = File();
  const auto [start, length] = hex_->GetSelection();
  if (!file || length == 0) return;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  try {
    file->Seek(start, CFile::begin);
    // What Read returned, never more: a selection past a shortened end gives fewer bytes.
    bytes.resize(file->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  } catch (const CFileException& error) {
    ReportFileError(error);
    return;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    show_system_error(this, octiva_title(), QStringLiteral("The clipboard cannot be opened."));
    return;
  }
  const std::vector<std::uint8_t> block = make_private_block(bytes.data(), bytes.size());
  const std::vector<std::uint8_t> text = make_text_block(bytes.data(), bytes.size());
  auto* data = new QMimeData;
  data->setData(private_format, QByteArray(reinterpret_cast<const char*>(block.data()),
                                           static_cast<qsizetype>(block.size())));
  data->setText(clipboard_text(
      bytes_of_text_block({reinterpret_cast<const char*>(text.data()), text.size()})));
  clipboard->setMimeData(data);
}

void COctivaView::OnEditPaste() {
  CPieceFile* file = File();
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!file || !data) return;
  std::string bytes;
  if (data->hasFormat(private_format)) {
    const QByteArray block = data->data(private_format);
    bytes = bytes_of_private_block({block.constData(), static_cast<std::size_t>(block.size())});
  } else if (data->hasText()) {
    const std::string text = plat::code_page_from_qstring(data->text());
    bytes = bytes_of_text_block(text);
  } else {
    return;
  }
  const std::int64_t p = hex_->CaretOffset();
  // Paste overwrites; it never makes the data longer.
  const auto n = static_cast<std::uint32_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size()), file->GetLength() - p));
  bool written = false;
  const bool recorded = !file->IsReadOnly();
  if (recorded)
    file->History().Record(*file, static_cast<std::int32_t>(p), static_cast<std::int32_t>(n),
                           static_cast<std::int32_t>(n), Place(), false);
  try {
    file->Seek(p, CFile::begin);
    file->Write(bytes.data(), n);
    written = true;
  } catch (const CFileException& error) {
    if (recorded) file->History().DiscardLastStep();
    ReportFileError(error);
  }
  hex_->SetCaret(p + n, true);
  hex_->SetAnchor(p + n);
  if (written) file->History().SetPlaceAfter(Place());
  // A write that was refused (a read-only document) changed nothing to save.
  if (written) DataChanged();
}

void COctivaView::OnEditInsert() {
  CPieceFile* file = File();
  if (!file) return;
  CInsertDlg dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::int32_t count = dialog.Count();
  auto refuse = [this](const QString& text) {
    plat::user().message_box(
        {this, text, octiva_title(), plat::MessageButtons::Ok, plat::MessageIcon::Warning});
  };
  if (count < 0) {
    refuse(QStringLiteral("The number of bytes to insert cannot be negative."));
    return;
  }
  if (file->GetLength() + count > CPieceFile::max_length) {
    refuse(QStringLiteral("Inserting %1 bytes would make the data longer than %2 bytes.")
               .arg(count)
               .arg(CPieceFile::max_length));
    return;
  }
  const bool recorded = !file->IsReadOnly() && count > 0;
  if (recorded) file->History().Record(*file, hex_->CaretOffset(), 0, count, Place(), false);
  try {
    file->Seek(hex_->CaretOffset(), CFile::begin);
    file->InsertBytes(count, dialog.Value());
  } catch (const CFileException& error) {
    if (recorded) file->History().DiscardLastStep();
    ReportFileError(error);
    return;
  }
  if (recorded) file->History().SetPlaceAfter(Place());
  DataChanged();
}

void COctivaView::OnEditDelete() {
  CPieceFile* file = File();
  const auto [start, length] = hex_->GetSelection();
  if (!file || length == 0) return;
  const QString question =
      QString::asprintf("Delete %d bytes at 0x%X - %u ?", length, static_cast<unsigned>(start),
                        static_cast<unsigned>(start));
  if (plat::user().message_box({this, question, octiva_title(), plat::MessageButtons::OkCancel,
                                plat::MessageIcon::Question}) != plat::MessageAnswer::Ok)
    return;
  const bool recorded = !file->IsReadOnly();
  if (recorded) file->History().Record(*file, start, length, 0, Place(), false);
  try {
    file->Seek(start, CFile::begin);
    file->DeleteBytes(length);
  } catch (const CFileException& error) {
    if (recorded) file->History().DiscardLastStep();
    ReportFileError(error);
    return;
  }
  hex_->SetDataSource(file);
  hex_->SetCaret(start, true);
  hex_->SetAnchor(start);
  if (recorded) file->History().SetPlaceAfter(Place());
  DataChanged();
}

}  // namespace octiva
