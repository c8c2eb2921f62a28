#include "twincal/ui/comparison_runner.h"

#include <utility>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace twincal {

ComparisonNote::ComparisonNote(QWidget* parent)
    : QDialog(parent),
      text_(new QLabel(QStringLiteral("Comparing the files..."), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("comparison_note"));
  setWindowTitle(QStringLiteral("Twincal"));
  // Not modal: the panes go on scrolling while the comparison runs.
  setModal(false);
  cancel_->setObjectName(QStringLiteral("cancel"));
  connect(cancel_, &QPushButton::clicked, this, &ComparisonNote::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
}

void ComparisonNote::reject() {
  // Escape and the close button cancel too; the note goes when the run has ended.
  Q_EMIT cancel_requested();
}

void ComparisonNote::show_comparing() {
  text_->setText(QStringLiteral("Comparing the files..."));
  cancel_->setEnabled(true);
}

void ComparisonNote::show_cancelling() {
  text_->setText(QStringLiteral("Cancelling..."));
  cancel_->setEnabled(false);
}

ComparisonRunner::ComparisonRunner(QWidget* window)
    : QObject(window), window_(window), note_(new ComparisonNote(window)) {
  note_timer_.setSingleShot(true);
  note_timer_.setInterval(500);
  connect(&note_timer_, &QTimer::timeout, this, [this] {
    if (!running()) return;
    note_->show();
    note_->raise();
  });
  connect(note_, &ComparisonNote::cancel_requested, this, &ComparisonRunner::cancel);
}

ComparisonRunner::~ComparisonRunner() {
  cancel_and_wait();
}

void ComparisonRunner::start(comparison_request request) {
  if (running()) return;
  cancel_ = false;
  drop_result_ = false;
  note_->show_comparing();
  // The wait cursor over the window only: the note's Cancel keeps the arrow.
  window_->setCursor(Qt::WaitCursor);
  thread_.reset(QThread::create(
      [this, request = std::move(request)] { outcome_ = compare_files(request, &cancel_); }));
  connect(thread_.get(), &QThread::finished, this, &ComparisonRunner::on_thread_finished,
          Qt::QueuedConnection);
  thread_->start();
  note_timer_.start();
  Q_EMIT started();
}

void ComparisonRunner::cancel() {
  if (!running()) return;
  cancel_ = true;
  note_->show_cancelling();
}

void ComparisonRunner::cancel_and_wait() {
  if (!running()) return;
  drop_result_ = true;
  cancel();
  QEventLoop loop;
  connect(this, &ComparisonRunner::finished, &loop, &QEventLoop::quit);
  // on_thread_finished runs from this loop; it may already have been queued.
  if (running()) loop.exec();
}

void ComparisonRunner::on_thread_finished() {
  if (!thread_) return;
  thread_->wait();
  thread_.reset();
  note_timer_.stop();
  note_->hide();
  window_->unsetCursor();
  comparison_outcome outcome = std::move(outcome_);
  outcome_ = {};
  last_status_ = outcome.status;
  if (!drop_result_) install_comparison(std::move(outcome));
  Q_EMIT finished();
}

}  // namespace twincal
