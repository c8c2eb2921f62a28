#include "tabrix/ui/results_pane.h"

#include <utility>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "tabrix/core/results_lines.h"

namespace tabrix {

ResultsPane::ResultsPane(QWidget* parent, QWidget* keptAbove, std::function<bool()> autoClear)
    : edit_(new QPlainTextEdit(parent)), keptAbove_(keptAbove), autoClear_(std::move(autoClear)) {
  edit_->setObjectName(QStringLiteral("memDisplay"));
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setTabChangesFocus(false);
  edit_->setContextMenuPolicy(Qt::CustomContextMenu);
  edit_->hide();
}

void ResultsPane::Show() {
  edit_->show();
  edit_->raise();
  keptAbove_->raise();
}

void ResultsPane::Hide() {
  edit_->hide();
}

bool ResultsPane::IsHidden() const {
  return edit_->isHidden();
}

bool ResultsPane::IsVisible() const {
  return edit_->isVisible();
}

void ResultsPane::Clear() {
  edit_->clear();
}

bool ResultsPane::IsEmpty() const {
  return edit_->document()->isEmpty();
}

QStringList ResultsPane::Lines() const {
  QStringList lines;
  for (QTextBlock b = edit_->document()->begin(); b.isValid(); b = b.next()) lines.append(b.text());
  return lines;
}

void ResultsPane::AddBreakLine() {
  const int lines = IsEmpty() ? 0 : edit_->document()->blockCount();
  for (const std::string& line : BreakLines(lines))
    edit_->appendPlainText(QString::fromStdString(line));
}

void ResultsPane::BeginReport() {
  if (autoClear_())
    Clear();
  else
    AddBreakLine();
}

void ResultsPane::AppendLine(const QString& line) {
  edit_->appendPlainText(line);
  Show();
}

void ResultsPane::AppendReport(const std::vector<std::string>& lines) {
  BeginReport();
  for (const std::string& line : lines) edit_->appendPlainText(QString::fromStdString(line));
  Show();
}

}  // namespace tabrix
