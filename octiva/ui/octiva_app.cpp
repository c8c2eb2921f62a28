#include "octiva/ui/octiva_app.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "octiva/framework/doc_template.h"
#include "octiva/ui/about_dlg.h"
#include "octiva/ui/command_ids.h"
#include "octiva/ui/help_window.h"
#include "octiva/ui/hex_wnd.h"
#include "octiva/ui/main_frame.h"
#include "octiva/ui/octiva_doc.h"
#include "octiva/ui/octiva_title.h"
#include "octiva/ui/octiva_view.h"
#include "octiva/ui/shell_entry.h"
#include "octiva/ui/update_hints.h"
#include "plat/user_seam.h"

namespace octiva {

using namespace cmd;

COctivaApp::COctivaApp() : recent_files_(OctivaSettings::app_key, max_recent_files) {}

QPrinter& COctivaApp::Printer() {
  if (!printer_) {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
      printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer_->setOutputFormat(QPrinter::PdfFormat);
    } else {
      printer_ =
          std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
  }
  return *printer_;
}

COctivaApp::~COctivaApp() {
  if (help_) delete help_.data();
  if (doc_template_) doc_template_->on_documents_changed = nullptr;
  main_frame_.reset();
  doc_template_.reset();
}

bool COctivaApp::HandleUninstall() {
  const auto answer = plat::user().message_box(
      {nullptr, QStringLiteral("Do you want to uninstall Octiva 2.0?"), octiva_title(),
       plat::MessageButtons::YesNoDefaultYes, plat::MessageIcon::Question});
  if (answer == plat::MessageAnswer::Yes) {
    remove_shell_entry();
    plat::user().message_box(
        {nullptr,
         QStringLiteral("To finish uninstall, please remove OCTIVA.* files from your disk."),
         octiva_title(), plat::MessageButtons::Ok, plat::MessageIcon::Information});
  }
  return false;
}

bool COctivaApp::InitInstance(const QStringList& arguments, const QString& program_path,
                              bool options_ended) {
  recent_files_.ReadList();
  settings_.load();
  // The private clipboard format (clipboard_format.h) needs no registration with Qt.
  if (!options_ended && !arguments.isEmpty() &&
      arguments.first().compare(QStringLiteral("/uninstall"), Qt::CaseInsensitive) == 0)
    return HandleUninstall();
  write_shell_entry(QFileInfo(program_path).absoluteFilePath().toLocal8Bit().toStdString());

  CDocTemplate::Parts parts;
  parts.create_document = [this] { return std::make_unique<COctivaDoc>(&settings_); };
  parts.create_frame = [this](CDocument* document) { CreateFrameFor(document); };
  parts.activate_frame = [this](CDocument* document) { main_frame_->ActivateFrameOf(document); };
  doc_template_ = std::make_unique<CDocTemplate>(octiva_title(), std::move(parts), &recent_files_);

  CMainFrame::Commands commands;
  commands.dispatch = [this](int id) { OnCommand(id); };
  commands.enabled = [this](int id) { return IsCommandEnabled(id); };
  commands.recent_files = [this] { return recent_files_.Files(); };
  commands.close_all = [this] {
    if (!doc_template_->SaveAllModified()) return false;
    doc_template_->CloseAllDocuments();
    return true;
  };
  commands.open_file = [this](const QString& path) { OpenDocumentFile(path); };
  main_frame_ = std::make_unique<CMainFrame>(std::move(commands));
  main_frame_->UseSettings(&settings_);
  doc_template_->SetOwnerWindow(main_frame_.get());
  doc_template_->on_documents_changed = [this] {
    if (main_frame_) main_frame_->RefreshCommands();
  };

  // "/p FILE" prints the file on the application's printer without a dialog and ends, as
  // the framework's command line always did.
  if (!options_ended && arguments.size() >= 2 &&
      arguments.first().compare(QStringLiteral("/p"), Qt::CaseInsensitive) == 0) {
    // The box has said what went wrong; the status says it to the program that ran us.
    exit_status_ = 1;
    if (CDocument* document = OpenDocumentFile(arguments[1])) {
      COctivaView* view = main_frame_->ActiveView();
      if (view && view->OnFilePrintDirect(Printer())) exit_status_ = 0;
      document->OnCloseDocument();
    }
    return false;
  }
  // The first argument names the file to open; further ones are ignored, as the
  // framework always did. (Every argument is a path here: paths start with a slash.)
  if (!arguments.isEmpty() && !OpenDocumentFile(arguments.first())) {
    exit_status_ = 1;
    return false;
  }
  main_frame_->ShowAtStart();
  return true;
}

void COctivaApp::OnFilePrintSetup() {
  // The printer set-up dialog over the application's printer, which keeps what the user
  // chose for the jobs that follow.
  QPageSetupDialog dialog(&Printer(), main_frame_.get());
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  dialog.exec();
}

void COctivaApp::ExitInstance() {
  settings_.save();
  recent_files_.WriteList();
}

void COctivaApp::CreateFrameFor(CDocument* document) {
  auto* view = new COctivaView(&settings_);
  document->AddView(view);
  main_frame_->AddFrame(view);
  view->OnUpdate(nullptr, HINT_ALL);
  view->setFocus();
}

CDocument* COctivaApp::OpenDocumentFile(const QString& path) {
  CDocument* document = doc_template_->OpenDocumentFile(path);
  if (main_frame_) main_frame_->RefreshCommands();
  return document;
}

bool COctivaApp::IsCommandEnabled(int id) const {
  COctivaView* view = main_frame_ ? main_frame_->ActiveView() : nullptr;
  COctivaDoc* doc = view ? view->GetOctivaDoc() : nullptr;
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_PRINT_SETUP:
    case ID_APP_ABOUT:
    case ID_HELP_FINDER:
    case ID_APP_EXIT:
      return true;
    case ID_FILE_CLOSE:
      return doc != nullptr;
    case ID_FILE_SAVE:
      return doc && doc->CanSave();
    case ID_FILE_SAVE_AS:
      return doc && doc->GetFile();
    case ID_FILE_CLOSE_AND_EDIT:
      return doc && doc->CanCloseAndEditAsText();
    case ID_VIEW_OPTIONS:
    case ID_VIEW_FONT:
    case ID_EDIT_FIND:
    case ID_EDIT_GOTO:
    case ID_EDIT_INSERT:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
      return doc && doc->GetFile();
    case ID_EDIT_FIND_NEXT:
      return view && view->HasFile() && !view->find_pattern.empty();
    case ID_EDIT_COPY:
    case ID_EDIT_DELETE:
      return view && view->HasSelection();
    case ID_EDIT_UNDO:
      return view && view->CanUndo();
    case ID_EDIT_REDO:
      return view && view->CanRedo();
    case ID_EDIT_PASTE:
      return view && view->HasFile() && COctivaView::ClipboardOffersData();
    default:
      if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + max_recent_files)
        return id - ID_FILE_MRU_FILE1 < recent_files_.Files().size();
      // Cut has no handler at all. Next and Previous Pane move between the
      // panes of a split view, and no view here is split.
      return false;
  }
}

void COctivaApp::OnCommand(int id) {
  COctivaView* view = main_frame_->ActiveView();
  COctivaDoc* doc = view ? view->GetOctivaDoc() : nullptr;
  switch (id) {
    case ID_FILE_NEW:
      doc_template_->NewDocument();
      return;
    case ID_FILE_OPEN: {
      const QString path = plat::user().open_file_name(main_frame_.get(), QStringLiteral("Open"),
                                                       QString(), QString(), nullptr);
      if (!path.isEmpty()) OpenDocumentFile(path);
      return;
    }
    case ID_FILE_CLOSE:
      if (doc) doc->OnFileClose();
      return;
    case ID_FILE_SAVE:
      if (doc) doc->OnFileSave();
      return;
    case ID_FILE_SAVE_AS:
      if (doc) doc->OnFileSaveAs();
      return;
    case ID_FILE_CLOSE_AND_EDIT:
      if (doc) doc->OnCloseAndEditAsText();
      return;
    case ID_VIEW_OPTIONS:
      if (view) view->OnViewOptions();
      return;
    case ID_VIEW_FONT:
      if (view) view->OnViewFont();
      return;
    case ID_EDIT_FIND:
      if (view) view->OnEditFind();
      return;
    case ID_EDIT_FIND_NEXT:
      if (view) view->FindNext();
      return;
    case ID_EDIT_GOTO:
      if (view) view->OnEditGoto();
      return;
    case ID_EDIT_UNDO:
      if (view) view->OnEditUndo();
      return;
    case ID_EDIT_REDO:
      if (view) view->OnEditRedo();
      return;
    case ID_EDIT_COPY:
      if (view) view->OnEditCopy();
      return;
    case ID_EDIT_PASTE:
      if (view) view->OnEditPaste();
      return;
    case ID_EDIT_INSERT:
      if (view) view->OnEditInsert();
      return;
    case ID_EDIT_DELETE:
      if (view) view->OnEditDelete();
      return;
    case ID_FILE_PRINT:
      if (view) view->OnFilePrint(Printer());
      return;
    case ID_FILE_PRINT_DIRECT:
      if (view) view->OnFilePrintDirect(Printer());  // a failure has been reported
      return;
    case ID_FILE_PRINT_PREVIEW:
      if (view) view->OnFilePrintPreview(Printer());
      return;
    case ID_FILE_PAGE_SETUP:
      if (view) view->OnFilePageSetup(Printer());
      return;
    case ID_WINDOW_NEW:
      if (doc) CreateFrameFor(doc);
      return;
    case ID_FILE_PRINT_SETUP:
      OnFilePrintSetup();
      return;
    case ID_APP_ABOUT: {
      CAboutDlg about(main_frame_.get());
      about.exec();
      return;
    }
    case ID_HELP_FINDER:
      if (!help_) help_ = new CHelpWindow(main_frame_.get());
      help_->show();
      help_->raise();
      return;
    default:
      if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + max_recent_files) {
        const int index = id - ID_FILE_MRU_FILE1;
        if (index >= recent_files_.Files().size()) return;
        const QString path = recent_files_.Files()[index];
        if (!OpenDocumentFile(path)) {
          recent_files_.Remove(static_cast<int>(recent_files_.Files().indexOf(path)));
          main_frame_->RefreshCommands();
        }
      }
      return;
  }
}

}  // namespace octiva
