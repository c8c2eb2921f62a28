// TwincalWindow: the commands that ask the user something first.
#include <QFontMetrics>

#include "plat/user_seam.h"
#include "twincal/core/merged_output.h"
#include "twincal/core/settings.h"
#include "twincal/ui/about_dialog.h"
#include "twincal/ui/display_text.h"
#include "twincal/ui/help_contents.h"
#include "twincal/ui/printer_output.h"
#include "twincal/ui/tab_dialog.h"
#include "twincal/ui/text_fonts.h"
#include "twincal/ui/twincal_window.h"

namespace twincal {

void TwincalWindow::choose_file(pane which) {
  file_dialog_record& dialog = which == pane::left ? file1_dialog_ : file2_dialog_;
  const QString path = dialog.ask(nullptr);
  if (path.isEmpty()) return;
  load_file(which, path);
}

void TwincalWindow::write_file() {
  const QString path = write_dialog_.ask(nullptr);
  if (path.isEmpty()) return;
  write_merged(path_bytes(path));
}

void TwincalWindow::print_merged() {
  printer_output printer(this, text_font_, printer_chooser_);
  write_merged(std::string(PRINTER_TARGET), &printer);
  if (printer.last_layout()) {
    last_print_layout_ = printer.last_layout();
    last_print_pages_ = printer.pages();
    last_print_lines_ = printer.lines_drawn();
  }
}

void TwincalWindow::ask_tab_size() {
  TabDialog dialog(tab_size, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QByteArray typed = dialog.entry().toLatin1();
  apply_tab_size_entry(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
  repaint_panes();
}

void TwincalWindow::choose_text_font() {
  const std::optional<QFont> chosen = plat::user().choose_font(nullptr, text_font_, false);
  if (!chosen) return;
  const font_record record = record_from_font(*chosen, logicalDpiY());
  write_text_font(record);
  text_record_ = record;
  apply_text_font(font_from_record(record));
  repaint_panes();
}

void TwincalWindow::choose_title_font() {
  const std::optional<QFont> chosen = plat::user().choose_font(nullptr, title_font_, false);
  if (!chosen) return;
  const font_record record = record_from_font(*chosen, logicalDpiY());
  write_title_font(record);
  title_record_ = record;
  apply_title_font(font_from_record(record));
}

void TwincalWindow::show_help() {
  if (help_ == nullptr) help_ = new HelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void TwincalWindow::show_about() {
  AboutDialog dialog(this);
  dialog.exec();
}

}  // namespace twincal
