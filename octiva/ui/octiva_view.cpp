#include "octiva/ui/octiva_view.h"

#include <QResizeEvent>

#include "octiva/core/octiva_settings.h"
#include "octiva/core/row_text.h"
#include "octiva/framework/error_report.h"
#include "octiva/ui/font_translation.h"
#include "octiva/ui/hex_wnd.h"
#include "octiva/ui/octiva_doc.h"
#include "octiva/ui/octiva_title.h"
#include "octiva/ui/options_dlg.h"
#include "octiva/ui/update_hints.h"
#include "plat/user_seam.h"

namespace octiva {

COctivaView::COctivaView(OctivaSettings* settings, QWidget* parent)
    : QWidget(parent), hex_(new CHexWnd(this)), settings_(settings) {
  setFocusProxy(hex_);
  hex_->setGeometry(rect());
  connect(hex_, &CHexWnd::changed, this, &COctivaView::OnHexChanged);
  connect(hex_, &CHexWnd::caretMoved, this, &COctivaView::statusChanged);
}

COctivaView::~COctivaView() {
  if (CDocument* document = GetDocument()) document->RemoveView(this);
}

COctivaDoc* COctivaView::GetOctivaDoc() const {
  return static_cast<COctivaDoc*>(GetDocument());
}

void COctivaView::CloseFrame() {
  if (QWidget* frame = parentWidget()) {
    while (frame->parentWidget() && !frame->inherits("QMdiSubWindow"))
      frame = frame->parentWidget();
    if (frame->inherits("QMdiSubWindow")) {
      frame->close();
      return;
    }
  }
  close();
}

void COctivaView::OnUpdate(CView*, int hint) {
  const int flags = hint == HINT_ALL ? 0xFF : hint;
  if (flags & HINT_DATA) {
    COctivaDoc* doc = GetOctivaDoc();
    hex_->SetDataSource(doc ? doc->GetFile() : nullptr);
  }
  if (flags & HINT_DISPLAY) {
    hex_->SetViewFont(font_from_record(settings_->view_font));
    hex_->SetHexAddress(settings_->hex_address != 0);
    hex_->SetUpperCharacters(settings_->upper_characters != 0);
    hex_->SetFixedColumns(settings_->fixed_columns);
  }
  hex_->viewport()->update();
  Q_EMIT statusChanged();
}

CPieceFile* COctivaView::File() const {
  COctivaDoc* doc = GetOctivaDoc();
  return doc ? doc->GetFile() : nullptr;
}

std::size_t COctivaView::BytesAtCaret(std::uint8_t* out, std::size_t max) const {
  CPieceFile* file = File();
  if (!file) return 0;
  const std::int64_t caret = hex_->CaretOffset();
  if (caret >= file->GetLength()) return 0;
  try {
    // Painting reads the same way: the view's position in the file is not kept.
    file->Seek(caret, CFile::begin);
    return file->Read(out, static_cast<std::uint32_t>(max));
  } catch (const CFileException&) {
    return 0;  // the window reports read errors as it paints
  }
}

bool COctivaView::HasFile() const {
  return File() != nullptr;
}

bool COctivaView::HasSelection() const {
  return File() && hex_->GetSelection().second != 0;
}

void COctivaView::DataChanged() {
  hex_->SetDataSource(File());
  if (COctivaDoc* doc = GetOctivaDoc()) {
    doc->SetModifiedFlag(true);
    doc->UpdateAllViews(nullptr, HINT_DATA);
  }
}

void COctivaView::ReportFileError(const CFileException& error) {
  report_file_error(this, error, octiva_title());
}

void COctivaView::OnHexChanged() {
  if (COctivaDoc* doc = GetOctivaDoc()) doc->SetModifiedFlag(true);
}

void COctivaView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!isMinimized()) hex_->setGeometry(rect());
}

void COctivaView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  hex_->setFocus();
}

QString COctivaView::OffsetPaneText() const {
  return QString::fromLatin1(offset_pane_text(static_cast<std::uint32_t>(hex_->CaretOffset())));
}

QString COctivaView::SelectionPaneText() const {
  return QString::fromLatin1(
      selection_pane_text(static_cast<std::uint32_t>(hex_->GetSelection().second)));
}

void COctivaView::OnViewOptions() {
  COctivaDoc* doc = GetOctivaDoc();
  if (!doc || !doc->GetFile()) return;
  COptionsDlg dialog(this);
  dialog.SetFrom(*settings_);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.ApplyTo(*settings_);
  OnUpdate(nullptr, HINT_DISPLAY);
}

void COctivaView::OnViewFont() {
  COctivaDoc* doc = GetOctivaDoc();
  if (!doc || !doc->GetFile()) return;
  if (settings_->view_font.height == 0) settings_->view_font = record_from_font(hex_->ViewFont());
  const std::optional<QFont> chosen =
      plat::user().choose_font(this, font_from_record(settings_->view_font), true);
  if (!chosen) return;
  settings_->view_font = record_from_font(*chosen);
  OnUpdate(nullptr, HINT_DISPLAY);
}

}  // namespace octiva
