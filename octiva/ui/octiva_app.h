#pragma once
// The application: settings from start to exit, the command line with its uninstall
// switch, the shell entry, the document template and the main frame, and the
// application's own commands (New, Open, recent files, Print Setup, About, Help Topics).

#include <functional>
#include <memory>

#include <QPointer>
#include <QStringList>

#include "octiva/core/octiva_settings.h"
#include "octiva/framework/recent_file_list.h"

class QPrinter;
class QWidget;

namespace octiva {

class CDocTemplate;
class CDocument;
class CHelpWindow;
class CMainFrame;

class COctivaApp {
 public:
  COctivaApp();
  ~COctivaApp();
  COctivaApp(const COctivaApp&) = delete;
  COctivaApp& operator=(const COctivaApp&) = delete;

  // Start-up; false when the program is to end at once (uninstall, a file that did not
  // open, no main window). `arguments` excludes the program name; after "--"
  // (`options_ended`) the first one is a file name even when it reads "/uninstall".
  bool InitInstance(const QStringList& arguments, const QString& program_path,
                    bool options_ended = false);
  // The program's exit status when InitInstance returned false: 1 when the file given
  // did not open or "/p" did not print it, else 0.
  int ExitStatus() const { return exit_status_; }
  // Saves the settings and the recent files.
  void ExitInstance();

  CMainFrame* MainFrame() const { return main_frame_.get(); }
  CDocTemplate* DocTemplate() const { return doc_template_.get(); }
  OctivaSettings& Settings() { return settings_; }
  CRecentFileList& RecentFiles() { return recent_files_; }
  // The application's current printer: the platform's default printer (a PDF printer
  // when there is none) until Print Setup changes it.
  QPrinter& Printer();

  CDocument* OpenDocumentFile(const QString& path);
  void OnCommand(int id);
  bool IsCommandEnabled(int id) const;

 private:
  bool HandleUninstall();
  void OnFilePrintSetup();
  void CreateFrameFor(CDocument* document);

  OctivaSettings settings_;
  CRecentFileList recent_files_;
  std::unique_ptr<CDocTemplate> doc_template_;
  std::unique_ptr<CMainFrame> main_frame_;
  QPointer<CHelpWindow> help_;
  std::unique_ptr<QPrinter> printer_;
  int exit_status_ = 0;
};

}  // namespace octiva
