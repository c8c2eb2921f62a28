#include "octiva/ui/print_preview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace octiva {

CPreviewView::CPreviewView(QPrinter& printer, std::function<void(QPrinter&)> paint,
                           std::function<void()> print, QWidget* parent)
    : QDialog(parent),
      pages_(new QPrintPreviewWidget(&printer, this)),
      print_(new QPushButton(QStringLiteral("&Print..."))),
      next_(new QPushButton(QStringLiteral("&Next Page"))),
      prev_(new QPushButton(QStringLiteral("Pre&v Page"))),
      pages_toggle_(new QPushButton(QStringLiteral("&Two Page"))),
      zoom_in_(new QPushButton(QStringLiteral("Zoom &In"))),
      zoom_out_(new QPushButton(QStringLiteral("Zoom &Out"))),
      close_(new QPushButton(QStringLiteral("&Close"))) {
  setObjectName(QStringLiteral("preview"));
  setWindowTitle(QStringLiteral("Print Preview"));
  auto* bar = new QHBoxLayout;
  for (QPushButton* button : {print_, next_, prev_, pages_toggle_, zoom_in_, zoom_out_, close_}) {
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(button);
  }
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(pages_, 1);
  pages_->setViewMode(QPrintPreviewWidget::SinglePageView);
  pages_->fitInView();
  connect(pages_, &QPrintPreviewWidget::paintRequested, this,
          [paint = std::move(paint)](QPrinter* target) { paint(*target); });
  connect(pages_, &QPrintPreviewWidget::previewChanged, this, &CPreviewView::UpdateButtons);
  connect(print_, &QPushButton::clicked, this, [this, print = std::move(print)] {
    accept();
    if (print) print();
  });
  connect(next_, &QPushButton::clicked, this, &CPreviewView::NextPage);
  connect(prev_, &QPushButton::clicked, this, &CPreviewView::PrevPage);
  connect(pages_toggle_, &QPushButton::clicked, this, &CPreviewView::ToggleTwoPages);
  connect(zoom_in_, &QPushButton::clicked, this, [this] {
    if (zoom_steps_ >= 2) return;
    ++zoom_steps_;
    pages_->zoomIn(1.5);
    UpdateButtons();
  });
  connect(zoom_out_, &QPushButton::clicked, this, [this] {
    if (zoom_steps_ <= 0) return;
    --zoom_steps_;
    if (zoom_steps_ == 0)
      pages_->fitInView();
    else
      pages_->zoomOut(1.5);
    UpdateButtons();
  });
  connect(close_, &QPushButton::clicked, this, &CPreviewView::reject);
  resize(900, 1000);
  pages_->updatePreview();
  UpdateButtons();
}

void CPreviewView::NextPage() {
  pages_->setCurrentPage(pages_->currentPage() + (two_pages_ ? 2 : 1));
  UpdateButtons();
}

void CPreviewView::PrevPage() {
  pages_->setCurrentPage(pages_->currentPage() - (two_pages_ ? 2 : 1));
  UpdateButtons();
}

void CPreviewView::ToggleTwoPages() {
  two_pages_ = !two_pages_;
  pages_->setViewMode(two_pages_ ? QPrintPreviewWidget::FacingPagesView
                                 : QPrintPreviewWidget::SinglePageView);
  pages_toggle_->setText(two_pages_ ? QStringLiteral("&One Page") : QStringLiteral("&Two Page"));
  if (zoom_steps_ == 0) pages_->fitInView();
  UpdateButtons();
}

void CPreviewView::UpdateButtons() {
  const int page = pages_->currentPage();
  const int count = pages_->pageCount();
  next_->setEnabled(page + (two_pages_ ? 1 : 0) < count);
  prev_->setEnabled(page > 1);
  pages_toggle_->setEnabled(count > 1 || two_pages_);
  zoom_in_->setEnabled(zoom_steps_ < 2);
  zoom_out_->setEnabled(zoom_steps_ > 0);
}

void CPreviewView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      NextPage();
      return;
    case Qt::Key_PageUp:
      PrevPage();
      return;
    case Qt::Key_Escape:
      reject();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace octiva
