#include "twincal/ui/twincal_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>

#include "twincal/core/commands.h"
#include "twincal/core/comparison.h"
#include "twincal/core/file_loading.h"
#include "twincal/core/line_marks.h"
#include "twincal/core/messages.h"
#include "twincal/core/navigation.h"
#include "twincal/core/selection.h"
#include "twincal/ui/about_dialog.h"
#include "twincal/ui/app_icon.h"
#include "twincal/ui/comparison_runner.h"
#include "twincal/ui/diff_edit.h"
#include "twincal/ui/diff_title.h"
#include "twincal/ui/display_text.h"
#include "twincal/ui/menu_resource.h"
#include "twincal/ui/message_boxes.h"
#include "twincal/ui/text_fonts.h"

namespace twincal {
namespace {

int index_of(pane which) {
  return which == pane::left ? 0 : 1;
}

// Commands that only move the view: the ones that still act while a comparison runs.
bool moves_view_only(int id) {
  switch (id) {
    case IDM_NEXT:
    case IDM_PREV:
    case IDM_FIRST:
    case IDM_LAST:
    case IDM_BEGINNING:
    case IDM_END:
      return true;
    default:
      return false;
  }
}

bool is_navigation_or_selection(int id) {
  return moves_view_only(id) || id == IDM_FROM_LEFT || id == IDM_FROM_RIGHT ||
         id == IDM_UNSELECT_ALL;
}

// The virtual key codes of the plain keys the window handles.
int virtual_key_of(int qt_key) {
  switch (qt_key) {
    case Qt::Key_PageUp:
      return VK_PAGE_UP;
    case Qt::Key_PageDown:
      return VK_PAGE_DOWN;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    default:
      return 0;
  }
}

// The core's requests for a scroll bar's actions, in rows or in columns: a step back and on,
// a page back and on, to either end, the thumb released, and anything else.
template <typename Request>
struct bar_requests {
  Request step_back, step_on, page_back, page_on, to_start, to_end, released, other;
};

template <typename Request>
Request request_of(const QScrollBar& bar, int action, const bar_requests<Request>& requests) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return requests.step_back;
    case QAbstractSlider::SliderSingleStepAdd:
      return requests.step_on;
    case QAbstractSlider::SliderPageStepSub:
      return requests.page_back;
    case QAbstractSlider::SliderPageStepAdd:
      return requests.page_on;
    case QAbstractSlider::SliderToMinimum:
      return requests.to_start;
    case QAbstractSlider::SliderToMaximum:
      return requests.to_end;
    case QAbstractSlider::SliderMove:
      // Sent while the thumb is dragged (nothing happens then), when it is released, and
      // for the wheel over the bar.
      return bar.isSliderDown() ? requests.other : requests.released;
    default:
      return requests.other;
  }
}

// The option a checkable Options item turns on and off; null for any other item.
bool* option_flag(int id) {
  switch (id) {
    case IDM_CHANGES_WITHIN_LINES:
      return &compare_options.changes_within_lines;
    case IDM_IGNORE_CASE:
      return &compare_options.ignore_case;
    case IDM_IGNORE_WHITE_SPACE:
      return &compare_options.ignore_white_space;
    case IDM_IGNORE_SPACE_AMOUNT:
      return &compare_options.ignore_space_amount;
    case IDM_IGNORE_BLANK_LINES:
      return &compare_options.ignore_blank_lines;
    default:
      return nullptr;
  }
}

}  // namespace

TwincalWindow::TwincalWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("TWINCAL"));
  setWindowTitle(program_title());
  setWindowIcon(twincal_icon());
  menuBar()->setObjectName(QStringLiteral("MENU_1"));
  install_message_boxes([this] { return closing_; });

  reset_sides();
  reset_display_state();
  tab_size = read_tab_size();
  compare_options = read_comparison_options();
  text_record_ = read_text_font();
  title_record_ = read_title_font();

  runner_ = new ComparisonRunner(this);
  connect(runner_, &ComparisonRunner::started, this, [this] { set_busy(true); });
  connect(runner_, &ComparisonRunner::finished, this, [this] {
    set_busy(false);
    sync_vertical_bar();
    repaint_panes();
    Q_EMIT comparison_finished();
  });

  build_menus();
  build_cancel_key();
  build_panes();
  previous_host_ = set_display_host(this);
  apply_text_font(font_from_record(text_record_));
  apply_title_font(font_from_record(title_record_));
  sync_vertical_bar();
  resize(800, 560);
}

TwincalWindow::~TwincalWindow() {
  closing_ = true;
  runner_->cancel_and_wait();
  set_display_host(previous_host_);
  reset_sides();
  set_message_sink({});
}

void TwincalWindow::build_menus() {
  const auto run = [this](int id) { run_command(id); };
  const plat::BuiltMenus built = plat::add_menus(*menuBar(), menu_resource(), run);
  context_menu_ = built.menus.front();
  context_menu_->setObjectName(QStringLiteral("popup_0"));
  for (const auto& [id, action] : built.actions) {
    if (id == IDM_COMPRESS_SPACES || id == IDM_LINE_NUMBERS) {
      action->setCheckable(true);
      action->setChecked(false);
    }
    if (bool* flag = option_flag(id)) {
      action->setCheckable(true);
      action->setChecked(*flag);
    }
    actions_.emplace(id, action);
  }
  // The keyboard table: actions of the window itself, so that a key works however many
  // menu items share its command.
  for (const auto& [id, action] : plat::add_key_bindings(*this, accelerator_table(), run)) {
    action->setObjectName(QStringLiteral("GDIFF_ACC_%1").arg(action->shortcut().toString()));
    actions_.emplace(id, action);
  }
}

void TwincalWindow::build_cancel_key() {
  // Escape cancels a running comparison wherever the focus is, not only on its note.
  cancel_key_ = new QAction(this);
  cancel_key_->setObjectName(QStringLiteral("cancel_comparison"));
  cancel_key_->setShortcut(QKeySequence(Qt::Key_Escape));
  cancel_key_->setShortcutContext(Qt::WindowShortcut);
  cancel_key_->setEnabled(false);
  connect(cancel_key_, &QAction::triggered, runner_, &ComparisonRunner::cancel);
  addAction(cancel_key_);
}

void TwincalWindow::build_panes() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setCentralWidget(client_);
  client_->installEventFilter(this);
  vertical_ = new QScrollBar(Qt::Vertical, client_);
  vertical_->setObjectName(QStringLiteral("vertical"));
  vertical_->setFocusPolicy(Qt::NoFocus);
  vertical_->setTracking(false);
  connect(vertical_, &QScrollBar::actionTriggered, this, &TwincalWindow::on_vertical_action);
  for (pane which : {pane::left, pane::right}) {
    titles_[index_of(which)] = new DiffTitle(which, client_);
    DiffEdit* edit = new DiffEdit(which, client_);
    edits_[index_of(which)] = edit;
    connect(edit, &DiffEdit::left_clicked, this, [this](pane side, int y) {
      if (busy()) return;
      select_at(side, y);
    });
    connect(edit, &DiffEdit::context_menu_wanted, this,
            [this](pane, QPoint at) { context_menu_->exec(at); });
    connect(edit, &DiffEdit::wheel_rows, this, [](int rows) { scroll_to_row(top_row + rows); });
    connect(edit, &DiffEdit::resized, this, [this, edit] {
      page_rows = compute_page_rows(edit->height(), edit->horizontal_bar_height());
      vertical_->setPageStep(std::max<int32_t>(1, page_rows));
    });
    connect(edit->horizontal_bar(), &QScrollBar::actionTriggered, this,
            [this, which](int action) { on_horizontal_action(which, action); });
  }
}

bool TwincalWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) apply_layout();
  return QMainWindow::eventFilter(watched, event);
}

void TwincalWindow::apply_layout() {
  const int W = client_->width();
  const int H = client_->height();
  const int S = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
  const int pane_height = std::max(0, H - title_height);
  // Halves cut toward zero, as the proportions are.
  vertical_->setGeometry((W - S) / 2, title_height, S, pane_height);
  edits_[0]->setGeometry(0, title_height, std::max(0, (W - S) / 2), pane_height);
  edits_[1]->setGeometry((W + S) / 2, title_height, std::max(0, (W - S) / 2), pane_height);
  titles_[0]->setGeometry(0, 0, W / 2, title_height);
  titles_[1]->setGeometry(W / 2, 0, W / 2, title_height);
}

void TwincalWindow::apply_text_font(const QFont& font) {
  text_font_ = font;
  row_height = std::max(1, QFontMetrics(text_font_).height());
  for (DiffEdit* edit : edits_) {
    edit->set_text_font(text_font_);
    page_rows = compute_page_rows(edit->height(), edit->horizontal_bar_height());
  }
}

void TwincalWindow::apply_title_font(const QFont& font) {
  title_font_ = font;
  title_height = QFontMetrics(title_font_).height() + 4;
  for (DiffTitle* title : titles_) title->set_title_font(title_font_);
  apply_layout();
  update();
}

DiffEdit* TwincalWindow::edit(pane which) const {
  return edits_[index_of(which)];
}

DiffTitle* TwincalWindow::title(pane which) const {
  return titles_[index_of(which)];
}

std::vector<QAction*> TwincalWindow::actions_of(int id) const {
  std::vector<QAction*> found;
  const auto [from, to] = actions_.equal_range(id);
  for (auto it = from; it != to; ++it) found.push_back(it->second);
  return found;
}

bool TwincalWindow::busy() const {
  return runner_ != nullptr && runner_->running();
}

void TwincalWindow::set_busy(bool is_busy) {
  for (const auto& [id, action] : actions_) action->setEnabled(!is_busy || moves_view_only(id));
  cancel_key_->setEnabled(is_busy);
}

void TwincalWindow::sync_vertical_bar() {
  show_vertical_range(total_rows);
  vertical_->setValue(top_row + 1);
}

void TwincalWindow::show_vertical_range(int32_t total) {
  vertical_->setRange(1, std::max<int32_t>(1, total));
  vertical_->setPageStep(std::max<int32_t>(1, page_rows));
}

void TwincalWindow::run_command(int id) {
  if (busy() && !moves_view_only(id)) return;
  if (is_navigation_or_selection(id)) {
    run_navigation_command(id);
    return;
  }
  switch (id) {
    case IDM_FILE1:
      choose_file(pane::left);
      break;
    case IDM_FILE2:
      choose_file(pane::right);
      break;
    case IDM_DIFF:
      start_diff();
      break;
    case IDM_PRINT:
      print_merged();
      break;
    case IDM_WRITE:
      write_file();
      break;
    case IDM_QUIT:
      close();
      break;
    case IDM_COMPRESS_SPACES:
      compress_spaces = !compress_spaces;
      for (QAction* action : actions_of(id)) action->setChecked(compress_spaces);
      break;
    case IDM_CHANGES_WITHIN_LINES:
    case IDM_IGNORE_CASE:
    case IDM_IGNORE_WHITE_SPACE:
    case IDM_IGNORE_SPACE_AMOUNT:
    case IDM_IGNORE_BLANK_LINES: {
      // The ignore options take effect at the next Diff; the marks at once.
      bool* flag = option_flag(id);
      *flag = !*flag;
      for (QAction* action : actions_of(id)) action->setChecked(*flag);
      (void)write_comparison_options(compare_options);
      forget_line_marks();
      repaint_panes();
      break;
    }
    case IDM_LINE_NUMBERS:
      show_line_numbers = !show_line_numbers;
      for (QAction* action : actions_of(id)) action->setChecked(show_line_numbers);
      repaint_panes();
      break;
    case IDM_TAB_SIZE:
      ask_tab_size();
      break;
    case IDM_FONT:
      choose_text_font();
      break;
    case IDM_TITLE_FONT:
      choose_title_font();
      break;
    case IDM_HELP_CONTENTS:
      show_help();
      break;
    case IDM_ABOUT:
      show_about();
      break;
    default:
      break;
  }
}

bool TwincalWindow::load_file(pane which, const QString& path) {
  return load_file(which, path_bytes(path));
}

bool TwincalWindow::load_file(pane which, const std::string& path) {
  if (busy()) return false;
  const bool loaded = load_file_into_side(which, path);
  sync_vertical_bar();
  repaint_title(which);
  repaint_panes();
  return loaded;
}

void TwincalWindow::start_diff() {
  if (busy()) return;
  comparison_request request = make_comparison_request();
  if (request.left_line_count <= 0 || request.right_line_count <= 0) {
    // Nothing to compare: no thread, no wait cursor; only the row count is redone.
    install_comparison(compare_files(request, nullptr));
    sync_vertical_bar();
    Q_EMIT comparison_finished();
    return;
  }
  runner_->start(std::move(request));
}

void TwincalWindow::open_from_command_line(const std::string& file1, const std::string& file2) {
  if (!load_file(pane::left, file1) || file2.empty()) return;
  if (load_file(pane::right, file2)) start_diff();
}

void TwincalWindow::keyPressEvent(QKeyEvent* event) {
  const int key = virtual_key_of(event->key());
  if (key == 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  DiffEdit* left = edits_[0];
  const bool over_left = left->rect().contains(left->mapFromGlobal(QCursor::pos()));
  handle_navigation_key(key, over_left);
  event->accept();
}

void TwincalWindow::closeEvent(QCloseEvent* event) {
  // The comparison goes first: nothing it works on may be freed under it.
  closing_ = true;
  runner_->cancel_and_wait();
  event->accept();
}

void TwincalWindow::on_vertical_action(int action) {
  using enum vertical_request;
  const int position = vertical_->sliderPosition();
  const bar_requests<vertical_request> requests = {line_up, line_down, page_up,        page_down,
                                                   to_top,  to_bottom, thumb_released, other};
  const vertical_request request = request_of(*vertical_, action, requests);
  // The bar shows what the core decides, not its own step.
  vertical_->setSliderPosition(vertical_->value());
  vertical_scroll(request, position);
}

void TwincalWindow::on_horizontal_action(pane which, int action) {
  using enum horizontal_request;
  QScrollBar* bar = edit(which)->horizontal_bar();
  const int position = bar->sliderPosition();
  const bar_requests<horizontal_request> requests = {line_left,      line_right,  page_left,
                                                     page_right,     to_left_end, to_right_end,
                                                     thumb_released, other};
  const horizontal_request request = request_of(*bar, action, requests);
  bar->setSliderPosition(bar->value());
  horizontal_scroll(which, request, position);
}

void TwincalWindow::set_vertical_range(int32_t total) {
  show_vertical_range(total);
}

void TwincalWindow::set_vertical_position(int32_t position) {
  vertical_->setValue(position);
}

void TwincalWindow::scroll_panes(int32_t old_top, int32_t new_top) {
  const qint64 dy = static_cast<qint64>(old_top - new_top) * row_height;
  for (DiffEdit* edit : edits_) {
    const QRect work = edit->work_area();
    if (dy >= work.height() || -dy >= work.height()) {
      edit->update(work);
    } else {
      // Moves what is already painted and repaints only the strip that came into view.
      edit->scroll(0, static_cast<int>(dy), work);
    }
  }
}

void TwincalWindow::set_horizontal_position(pane which, int32_t position) {
  edit(which)->horizontal_bar()->setValue(std::min(position, HORIZONTAL_SCROLL_MAX));
  edit(which)->update();
}

void TwincalWindow::repaint_panes() {
  for (DiffEdit* edit : edits_) edit->update();
}

void TwincalWindow::repaint_title(pane which) {
  title(which)->update();
}

}  // namespace twincal
