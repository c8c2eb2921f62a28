#pragma once
// The main window: a multiple-document area with one maximized child frame per view, the
// menus 128 or 129 (with or without an open document), the accelerator table, the status
// bar with the panes 131 and 132, files dropped on it, and its placement between runs.

#include <functional>
#include <map>
#include <vector>

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMimeData;

namespace plat {
struct MenuItem;
}

namespace octiva {

class CChildFrame;
class CDocument;
class COctivaView;
class CByteValuesDock;
struct OctivaSettings;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // `dispatch` runs a command that the frame does not handle itself; `enabled` says
  // whether one is available now.
  struct Commands {
    std::function<void(int id)> dispatch;
    std::function<bool(int id)> enabled;
    std::function<QStringList()> recent_files;
    std::function<bool()> close_all;  // false when a document is to stay open
    std::function<void(const QString& path)> open_file;
  };

  explicit CMainFrame(Commands commands, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // A new frame with a view for the document, shown maximized and active.
  CChildFrame* AddFrame(COctivaView* view);
  void ActivateFrameOf(CDocument* document);
  COctivaView* ActiveView() const;
  QMdiArea* MdiArea() const { return mdi_; }

  // Shows the window at start: the stored placement when there is one, else `maximized`.
  void ShowAtStart();
  // Rebuilds the menu set and the enabled state of every command.
  void RefreshCommands();
  void UpdateEnabled();
  void UpdateStatusPanes();
  QAction* CommandAction(int id) const;
  // Each file dropped on the window opens as a document.
  void OpenDroppedFiles(const QMimeData& data);
  QLabel* Pane(int id) const;
  CByteValuesDock* ByteValues() const { return byte_values_; }
  // Shows the byte values panel where `settings` say, and keeps its visibility and side
  // there when the window closes.
  void UseSettings(OctivaSettings* settings);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus(int resource);
  // The recent files where the menu table has its placeholder, or the placeholder greyed
  // while there are none.
  void AddRecentFiles(QMenu& menu, const plat::MenuItem& item);
  // The Window menu ends with the open windows, 1 to 9, the active one checked, and
  // "More Windows..." beyond.
  void UpdateWindowList();
  void ChooseWindow();
  // Ctrl+F6 and Ctrl+Tab: the next window in the order they were opened; with Shift the
  // previous one.
  void ActivateNeighbour(int step);
  QList<QMdiSubWindow*> Windows() const;
  void BuildAccelerators();
  void OnCommand(int id);
  bool IsEnabled(int id) const;
  void OnSubWindowActivated(QMdiSubWindow* window);
  void SavePlacement();

  Commands commands_;
  QMdiArea* mdi_;
  QLabel* offset_pane_;
  QLabel* selection_pane_;
  CByteValuesDock* byte_values_;
  OctivaSettings* settings_ = nullptr;
  int menu_resource_ = 0;
  QStringList menu_recent_;
  QAction* recent_placeholder_ = nullptr;
  std::vector<QMenu*> menus_;
  QMenu* window_menu_ = nullptr;
  std::vector<QAction*> window_list_;
  std::multimap<int, QAction*> menu_actions_;
  QMetaObject::Connection view_status_;
};

}  // namespace octiva
