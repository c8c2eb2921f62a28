#pragma once
// The main window "TWINCAL": the menu "MENU_1", the keyboard table "GDIFF_ACC", two title
// panes over two panes with the shared vertical scroll bar between them. The window is
// the core's display host: the core moves top_row and the selections and says what to
// repaint; the window lays out, paints and passes on events and commands.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QMainWindow>

#include "twincal/core/display_state.h"
#include "twincal/core/file_side.h"
#include "twincal/core/printing.h"
#include "twincal/core/settings.h"
#include "twincal/ui/file_dialogs.h"
#include "twincal/ui/printer_output.h"

class QAction;
class QMenu;
class QScrollBar;

namespace twincal {

class ComparisonRunner;
class DiffEdit;
class DiffTitle;
class HelpWindow;

class TwincalWindow : public QMainWindow, private display_host {
  Q_OBJECT
 public:
  explicit TwincalWindow(QWidget* parent = nullptr);
  ~TwincalWindow() override;
  TwincalWindow(const TwincalWindow&) = delete;
  TwincalWindow& operator=(const TwincalWindow&) = delete;

  // A command of the menu, the keyboard table or the context menu.
  void run_command(int id);

  // File 1 / File 2 after the open dialog. False when the file could not be read.
  bool load_file(pane which, const QString& path);
  // The same with the name as bytes (a name that is not valid UTF-8 opens as it is).
  bool load_file(pane which, const std::string& path);
  // Diff: starts the comparison on its own thread; it ends with comparison_finished().
  void start_diff();
  // `twincal FILE1 FILE2`: both files loaded, then Diff; `twincal FILE1`: file 1 only.
  // The names are bytes, as given.
  void open_from_command_line(const std::string& file1, const std::string& file2);

  ComparisonRunner& comparison() const { return *runner_; }
  bool busy() const;

  // The actions of a command: its menu items and its keys.
  std::vector<QAction*> actions_of(int id) const;
  QMenu* context_menu() const { return context_menu_; }
  DiffEdit* edit(pane which) const;
  DiffTitle* title(pane which) const;
  QScrollBar* vertical_bar() const { return vertical_; }
  const QFont& text_font() const { return text_font_; }
  const QFont& title_font() const { return title_font_; }
  // Where print jobs go (tests print into a file without asking).
  void set_printer_chooser(printer_chooser chooser) { printer_chooser_ = std::move(chooser); }
  const std::optional<print_layout>& last_print_layout() const { return last_print_layout_; }
  int last_print_pages() const { return last_print_pages_; }
  int last_print_lines() const { return last_print_lines_; }

 Q_SIGNALS:
  void comparison_finished();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // display_host
  void set_vertical_range(int32_t total) override;
  void set_vertical_position(int32_t position) override;
  void scroll_panes(int32_t old_top, int32_t new_top) override;
  void set_horizontal_position(pane which, int32_t position) override;
  void repaint_panes() override;
  void repaint_title(pane which) override;

  void build_menus();
  void build_cancel_key();
  void build_panes();
  void apply_layout();
  void apply_text_font(const QFont& font);
  void apply_title_font(const QFont& font);
  void sync_vertical_bar();
  void show_vertical_range(int32_t total);
  void set_busy(bool busy);
  void on_vertical_action(int action);
  void on_horizontal_action(pane which, int action);

  // The commands with dialogs (twincal_window_commands.cpp).
  void choose_file(pane which);
  void write_file();
  void print_merged();
  void ask_tab_size();
  void choose_text_font();
  void choose_title_font();
  void show_help();
  void show_about();

  QWidget* client_ = nullptr;
  DiffTitle* titles_[2] = {nullptr, nullptr};
  DiffEdit* edits_[2] = {nullptr, nullptr};
  QScrollBar* vertical_ = nullptr;
  QMenu* context_menu_ = nullptr;
  QAction* cancel_key_ = nullptr;
  std::multimap<int, QAction*> actions_;
  ComparisonRunner* runner_ = nullptr;
  HelpWindow* help_ = nullptr;
  display_host* previous_host_ = nullptr;
  bool closing_ = false;

  font_record text_record_;
  font_record title_record_;
  QFont text_font_;
  QFont title_font_;
  file_dialog_record file1_dialog_{file_dialog_record::kind::open};
  file_dialog_record file2_dialog_{file_dialog_record::kind::open};
  file_dialog_record write_dialog_{file_dialog_record::kind::save};
  printer_chooser printer_chooser_;
  std::optional<print_layout> last_print_layout_;
  int last_print_pages_ = 0;
  int last_print_lines_ = 0;
};

}  // namespace twincal
