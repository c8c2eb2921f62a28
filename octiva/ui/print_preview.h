#pragma once
// Print preview: the pages of a job as they will print, with the framework's dialog bar
// (Print, Next Page, Prev Page, one or two pages, Zoom In, Zoom Out, Close) and its keys
// (Page Down, Page Up, Escape).

#include <functional>

#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace octiva {

class CPreviewView : public QDialog {
  Q_OBJECT

 public:
  // `paint` draws the job on the printer it is given; `print` runs Print from the preview.
  CPreviewView(QPrinter& printer, std::function<void(QPrinter&)> paint, std::function<void()> print,
               QWidget* parent = nullptr);

  QPrintPreviewWidget* Pages() const { return pages_; }
  void NextPage();
  void PrevPage();
  void ToggleTwoPages();
  void UpdateButtons();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPrintPreviewWidget* pages_;
  QPushButton* print_;
  QPushButton* next_;
  QPushButton* prev_;
  QPushButton* pages_toggle_;
  QPushButton* zoom_in_;
  QPushButton* zoom_out_;
  QPushButton* close_;
  int zoom_steps_ = 0;
  bool two_pages_ = false;
};

}  // namespace octiva
