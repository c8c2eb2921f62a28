#include "octiva/ui/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "octiva/core/byte_readings.h"
#include "octiva/core/octiva_settings.h"
#include "octiva/core/window_placement.h"
#include "octiva/ui/app_icon.h"
#include "octiva/ui/byte_values_dock.h"
#include "octiva/ui/child_frame.h"
#include "octiva/ui/command_ids.h"
#include "octiva/ui/menu_resources.h"
#include "octiva/ui/octiva_title.h"
#include "octiva/ui/octiva_view.h"
#include "plat/file_name_qt.h"
#include "plat/screen_fit.h"

namespace octiva {

using namespace cmd;

CMainFrame::CMainFrame(Commands commands, QWidget* parent)
    : QMainWindow(parent),
      commands_(std::move(commands)),
      mdi_(new QMdiArea(this)),
      byte_values_(new CByteValuesDock(this)) {
  setObjectName(QStringLiteral("128"));
  setWindowTitle(octiva_title());
  setWindowIcon(octiva_icon());
  setCentralWidget(mdi_);
  setAcceptDrops(true);
  mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

  QStatusBar* bar = statusBar();
  bar->setObjectName(QString::number(ID_VIEW_STATUS_BAR));
  offset_pane_ = new QLabel;
  offset_pane_->setObjectName(QString::number(ID_INDICATOR_OFFSET));
  selection_pane_ = new QLabel;
  selection_pane_->setObjectName(QString::number(ID_INDICATOR_SELECTION));
  const QFontMetrics metrics(bar->font());
  offset_pane_->setMinimumWidth(
      metrics.horizontalAdvance(QStringLiteral("Ofs 0000000000  0x00000000")) + 8);
  selection_pane_->setMinimumWidth(
      metrics.horizontalAdvance(QStringLiteral("Sel 0000000000  0x00000000")) + 8);
  for (QLabel* pane : {offset_pane_, selection_pane_}) {
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    bar->addPermanentWidget(pane);
  }
  bar->clearMessage();

  addDockWidget(Qt::RightDockWidgetArea, byte_values_);
  byte_values_->hide();
  connect(byte_values_, &QDockWidget::visibilityChanged, this, [this] {
    if (QAction* item = CommandAction(ID_VIEW_VALUE_INSPECTOR))
      item->setChecked(!byte_values_->isHidden());
  });

  BuildAccelerators();
  RefreshCommands();
}

CMainFrame::~CMainFrame() {
  // Children go after this body: nothing they signal on the way out may reach us.
  disconnect(mdi_, nullptr, this, nullptr);
  disconnect(byte_values_, nullptr, this, nullptr);
  disconnect(view_status_);
  commands_ = {};
}

void CMainFrame::BuildMenus(int resource) {
  menu_resource_ = resource;
  menu_recent_ = commands_.recent_files ? commands_.recent_files() : QStringList();
  menuBar()->clear();
  // A command chosen from a menu may be what rebuilds the menus: the old ones go later.
  for (QMenu* old : menus_) old->deleteLater();
  menus_.clear();
  menu_actions_.clear();
  window_menu_ = nullptr;
  window_list_.clear();
  recent_placeholder_ = nullptr;
  plat::BuiltMenus built = plat::add_menus(
      *menuBar(), menu_resource(resource), [this](int id) { OnCommand(id); },
      [this](QMenu& menu, const plat::MenuItem& item) {
        if (item.id != ID_FILE_MRU_FILE1) return false;
        AddRecentFiles(menu, item);
        return true;
      });
  menus_ = built.menus;
  for (QMenu* menu : menus_) {
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateEnabled);
    if (menu->title() == QLatin1String("&Window")) {
      window_menu_ = menu;
      connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowList);
    }
  }
  for (auto& [id, action] : built.actions) action->setStatusTip(command_prompt(id));
  menu_actions_.merge(built.actions);
  if (QAction* status = CommandAction(ID_VIEW_STATUS_BAR)) {
    status->setCheckable(true);
    status->setChecked(statusBar()->isVisibleTo(this) || !isVisible());
  }
  if (QAction* inspector = CommandAction(ID_VIEW_VALUE_INSPECTOR)) {
    inspector->setCheckable(true);
    inspector->setChecked(!byte_values_->isHidden());
  }
}

void CMainFrame::AddRecentFiles(QMenu& menu, const plat::MenuItem& item) {
  const QStringList& files = menu_recent_;
  if (files.isEmpty()) {
    // The placeholder stays greyed until a file has been opened.
    recent_placeholder_ = menu.addAction(QString::fromLatin1(item.text));
    recent_placeholder_->setData(item.id);
    recent_placeholder_->setEnabled(false);
  }
  for (int i = 0; i < files.size(); ++i) {
    QAction* action =
        menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(plat::shown_file_name(files[i])));
    action->setData(ID_FILE_MRU_FILE1 + i);
    action->setStatusTip(command_prompt(ID_FILE_MRU_FILE1));
    connect(action, &QAction::triggered, this, [this, i] { OnCommand(ID_FILE_MRU_FILE1 + i); });
    menu_actions_.emplace(ID_FILE_MRU_FILE1 + i, action);
  }
}

void CMainFrame::BuildAccelerators() {
  // The keys every multiple-document frame has for moving between its windows.
  const std::pair<QKeySequence, int> window_keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_F6), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
  };
  for (const auto& [keys, step] : window_keys) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, step = step] { ActivateNeighbour(step); });
    addAction(action);
  }
  plat::add_key_bindings(*this, accelerator_table(), [this](int id) { OnCommand(id); });
}

QList<QMdiSubWindow*> CMainFrame::Windows() const {
  return mdi_->subWindowList(QMdiArea::CreationOrder);
}

void CMainFrame::UpdateWindowList() {
  if (!window_menu_) return;
  for (QAction* old : window_list_) {
    window_menu_->removeAction(old);
    old->deleteLater();
  }
  window_list_.clear();
  const QList<QMdiSubWindow*> windows = Windows();
  if (windows.isEmpty()) return;
  window_list_.push_back(window_menu_->addSeparator());
  for (qsizetype i = 0; i < windows.size() && i < 9; ++i) {
    QMdiSubWindow* window = windows[i];
    QAction* item =
        window_menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
    item->setCheckable(true);
    item->setChecked(window == mdi_->activeSubWindow());
    connect(item, &QAction::triggered, this, [this, window] {
      if (Windows().contains(window)) mdi_->setActiveSubWindow(window);
    });
    window_list_.push_back(item);
  }
  if (windows.size() > 9) {
    QAction* more = window_menu_->addAction(QStringLiteral("&More Windows..."));
    connect(more, &QAction::triggered, this, &CMainFrame::ChooseWindow);
    window_list_.push_back(more);
  }
}

void CMainFrame::ChooseWindow() {
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("Select Window"));
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("windows"));
  const QList<QMdiSubWindow*> windows = Windows();
  for (QMdiSubWindow* window : windows) list->addItem(window->windowTitle());
  list->setCurrentRow(static_cast<int>(windows.indexOf(mdi_->activeSubWindow())));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("&Select Window:")));
  layout->addWidget(list);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  if (dialog.exec() != QDialog::Accepted) return;
  const int row = list->currentRow();
  if (row >= 0 && row < windows.size() && Windows().contains(windows[row]))
    mdi_->setActiveSubWindow(windows[row]);
}

void CMainFrame::ActivateNeighbour(int step) {
  const QList<QMdiSubWindow*> windows = Windows();
  if (windows.size() < 2) return;
  const auto count = static_cast<int>(windows.size());
  const int at = std::max(static_cast<int>(windows.indexOf(mdi_->activeSubWindow())), 0);
  mdi_->setActiveSubWindow(windows[((at + step) % count + count) % count]);
}

QAction* CMainFrame::CommandAction(int id) const {
  auto it = menu_actions_.find(id);
  return it == menu_actions_.end() ? nullptr : it->second;
}

QLabel* CMainFrame::Pane(int id) const {
  if (id == ID_INDICATOR_OFFSET) return offset_pane_;
  if (id == ID_INDICATOR_SELECTION) return selection_pane_;
  return nullptr;
}

bool CMainFrame::IsEnabled(int id) const {
  switch (id) {
    case ID_VIEW_STATUS_BAR:
    case ID_VIEW_VALUE_INSPECTOR:
      return true;
    case ID_WINDOW_NEW:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_ARRANGE:
      return ActiveView() != nullptr;
    default:
      return commands_.enabled && commands_.enabled(id);
  }
}

void CMainFrame::RefreshCommands() {
  const int wanted = mdi_->subWindowList().isEmpty() ? 128 : 129;
  const QStringList recent = commands_.recent_files ? commands_.recent_files() : QStringList();
  if (wanted != menu_resource_ || recent != menu_recent_) BuildMenus(wanted);
  UpdateEnabled();
}

void CMainFrame::UpdateEnabled() {
  // Only the menu items show a state, and each menu refreshes it as it opens. The keys
  // stay enabled and OnCommand asks whether the command is available at the moment the
  // key is pressed: a selection, the clipboard or the modified flag changes far more often
  // than anything here could follow.
  for (auto& [id, action] : menu_actions_) action->setEnabled(IsEnabled(id));
  if (QAction* status = CommandAction(ID_VIEW_STATUS_BAR))
    status->setChecked(!statusBar()->isHidden());
  if (QAction* inspector = CommandAction(ID_VIEW_VALUE_INSPECTOR))
    inspector->setChecked(!byte_values_->isHidden());
  UpdateStatusPanes();
}

void CMainFrame::OnCommand(int id) {
  if (!IsEnabled(id)) return;
  switch (id) {
    case ID_VIEW_STATUS_BAR:
      statusBar()->setVisible(statusBar()->isHidden());
      RefreshCommands();
      return;
    case ID_VIEW_VALUE_INSPECTOR:
      byte_values_->setVisible(byte_values_->isHidden());
      UpdateStatusPanes();
      RefreshCommands();
      return;
    case ID_WINDOW_CASCADE:
      mdi_->cascadeSubWindows();
      return;
    case ID_WINDOW_TILE_HORZ:
      mdi_->tileSubWindows();
      return;
    case ID_WINDOW_ARRANGE:
      return;  // no minimized frames to arrange: they stay maximized
    case ID_APP_EXIT:
      close();
      return;
    default:
      break;
  }
  if (commands_.dispatch) commands_.dispatch(id);
  RefreshCommands();
}

CChildFrame* CMainFrame::AddFrame(COctivaView* view) {
  auto* frame = new CChildFrame(view);
  frame->setWindowIcon(octiva_icon());
  mdi_->addSubWindow(frame);
  frame->showMaximized();
  mdi_->setActiveSubWindow(frame);
  view->setFocus();
  RefreshCommands();
  return frame;
}

void CMainFrame::ActivateFrameOf(CDocument* document) {
  for (QMdiSubWindow* window : mdi_->subWindowList()) {
    auto* frame = qobject_cast<CChildFrame*>(window);
    if (frame && frame->View()->GetDocument() == document) {
      mdi_->setActiveSubWindow(frame);
      return;
    }
  }
}

COctivaView* CMainFrame::ActiveView() const {
  auto* frame = qobject_cast<CChildFrame*>(mdi_->activeSubWindow());
  if (!frame && !mdi_->subWindowList().isEmpty())
    frame = qobject_cast<CChildFrame*>(mdi_->subWindowList().constLast());
  return frame ? frame->View() : nullptr;
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
  disconnect(view_status_);
  if (auto* frame = qobject_cast<CChildFrame*>(window)) {
    // A child frame is always shown maximized.
    if (!frame->isMaximized()) frame->showMaximized();
    frame->UpdateTitle();
    view_status_ =
        connect(frame->View(), &COctivaView::statusChanged, this, &CMainFrame::UpdateStatusPanes);
  }
  RefreshCommands();
}

void CMainFrame::UpdateStatusPanes() {
  COctivaView* view = ActiveView();
  offset_pane_->setText(view ? view->OffsetPaneText() : QString());
  selection_pane_->setText(view ? view->SelectionPaneText() : QString());
  if (!byte_values_->isHidden()) {
    std::uint8_t bytes[readable_bytes];
    const std::size_t available = view ? view->BytesAtCaret(bytes, readable_bytes) : 0;
    byte_values_->ShowValues(view ? bytes : nullptr, available);
  }
  for (QMdiSubWindow* window : mdi_->subWindowList())
    if (auto* frame = qobject_cast<CChildFrame*>(window)) frame->UpdateTitle();
}

void CMainFrame::UseSettings(OctivaSettings* settings) {
  settings_ = settings;
  if (!settings_) return;
  Qt::DockWidgetArea area = Qt::RightDockWidgetArea;
  for (const Qt::DockWidgetArea side : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                        Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea})
    if (settings_->value_inspector_area == static_cast<int>(side)) area = side;
  addDockWidget(area, byte_values_);
  byte_values_->setVisible(settings_->value_inspector != 0);
  UpdateEnabled();
}

void CMainFrame::SavePlacement() {
  if (settings_) {
    settings_->value_inspector = byte_values_->isHidden() ? 0 : 1;
    const Qt::DockWidgetArea area = dockWidgetArea(byte_values_);
    if (area != Qt::NoDockWidgetArea) settings_->value_inspector_area = static_cast<int>(area);
  }
  WindowPlacement placement;
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  placement.flags = isMaximized() ? WindowPlacement::restore_to_maximized : 0;
  placement.show_command = isMaximized()   ? WindowPlacement::show_maximized
                           : isMinimized() ? WindowPlacement::show_minimized
                                           : WindowPlacement::show_normal;
  placement.normal_left = normal.left();
  placement.normal_top = normal.top();
  placement.normal_right = normal.left() + normal.width();
  placement.normal_bottom = normal.top() + normal.height();
  save_window_placement(placement);
}

void CMainFrame::ShowAtStart() {
  std::optional<WindowPlacement> placement = load_window_placement();
  if (!placement) {
    show();
    return;
  }
  // A stored rectangle the screen cannot hold (hand-edited, or from a larger screen) is
  // fitted onto the available area, and what was applied is stored at once.
  const long long width = static_cast<long long>(placement->normal_right) - placement->normal_left;
  const long long height = static_cast<long long>(placement->normal_bottom) - placement->normal_top;
  if (width > 0 && height > 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect fitted =
        plat::fit_to_available(placement->normal_left, placement->normal_top, width, height,
                               minimumSizeHint().expandedTo(QSize(200, 150)),
                               screen ? screen->availableGeometry() : QRect());
    setGeometry(fitted);
    WindowPlacement applied = *placement;
    applied.normal_left = fitted.left();
    applied.normal_top = fitted.top();
    applied.normal_right = fitted.left() + fitted.width();
    applied.normal_bottom = fitted.top() + fitted.height();
    if (applied != *placement) save_window_placement(applied);
  }
  const bool maximized = placement->show_command == WindowPlacement::show_maximized ||
                         (placement->flags & WindowPlacement::restore_to_maximized) != 0;
  // A placement stored while minimized opens normal: a program that starts as an icon
  // looks as if it had not started.
  if (maximized)
    showMaximized();
  else
    showNormal();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (commands_.close_all && !commands_.close_all()) {
    event->ignore();
    return;
  }
  SavePlacement();
  QMainWindow::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  OpenDroppedFiles(*event->mimeData());
}

void CMainFrame::OpenDroppedFiles(const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile() && commands_.open_file) commands_.open_file(url.toLocalFile());
  }
}

}  // namespace octiva
