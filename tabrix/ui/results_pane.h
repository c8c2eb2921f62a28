#pragma once
// The analysis results pane: a text pane over the dump, below the tool bar, that the
// analyses write their reports into. A report starts with an emptied pane under Auto
// Clear, after a break line otherwise; the pane is shown as its lines arrive.

#include <functional>
#include <string>
#include <vector>

#include <QStringList>

class QPlainTextEdit;
class QString;
class QWidget;

namespace tabrix {

class ResultsPane {
 public:
  // The pane is a hidden child of `parent`; `keptAbove` stays above it whenever it is
  // shown. `autoClear` says whether a new report empties the pane first.
  ResultsPane(QWidget* parent, QWidget* keptAbove, std::function<bool()> autoClear);

  // The text widget, for its place on the window and its context menu.
  QPlainTextEdit* Edit() const { return edit_; }

  void Show();
  void Hide();
  // Hidden: put away by Hide (or never shown); not visible: also while the window is not.
  bool IsHidden() const;
  bool IsVisible() const;

  void Clear();
  bool IsEmpty() const;
  QStringList Lines() const;

  // The start of a report: the pane emptied (Auto Clear) or a break line added.
  void BeginReport();
  // A line of the report, after which the pane is shown.
  void AppendLine(const QString& line);
  // A whole report: begun, its lines (UTF-8), then the pane shown.
  void AppendReport(const std::vector<std::string>& lines);

 private:
  void AddBreakLine();

  QPlainTextEdit* edit_;
  QWidget* keptAbove_;
  std::function<bool()> autoClear_;
};

}  // namespace tabrix
