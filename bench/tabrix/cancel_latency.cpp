// tabrix_cancel_latency FILE SCAN DELAY_MS: opens FILE at record length 100 in the main
// window (offscreen), starts SCAN as its menu or button does (record-types, redundant,
// field-plot, numeric-plot or extract), and DELAY_MS after the start an Escape arrives at
// the scan's window from another thread, as a key the user presses lands in the event
// queue at any moment. Prints the milliseconds from that Escape to the scan's end (the
// command's return, its report written and its window hidden), and whether the scan was
// stopped or had finished first. For bench/tabrix-cancel.sh.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include "scripted_user.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/ui/results_pane.h"
#include "tabrix/ui/tfrm_auto_plot.h"
#include "tabrix/ui/tfrm_extract_parms.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/tfrm_num_plot_options.h"
#include "tabrix/ui/tfrm_record_types.h"
#include "tabrix/ui/tfrm_redundant_data.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string LastPaneLine(tabrix::TfrmMain& w) {
  const QTextDocument* doc = w.Results().Edit()->document();
  return doc->isEmpty() ? std::string() : doc->lastBlock().text().toStdString();
}

// The window's child of class T (named `name` when one is given), made by the window.
template <typename T>
T* Child(const tabrix::TfrmMain& w, const char* name = nullptr) {
  T* child = name ? w.findChild<T*>(QString::fromLatin1(name)) : w.findChild<T*>();
  if (child == nullptr) {
    std::fprintf(stderr, "tabrix_cancel_latency: the window has no %s\n", name ? name : "dialog");
    std::exit(1);
  }
  return child;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tabrix_cancel_latency FILE SCAN DELAY_MS\n");
    return 2;
  }
  const std::string scan = argv[2];
  const int delayMs = std::atoi(argv[3]);
  // Settings go to a scratch home, never the user's.
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("tabrix-cancel-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  ::setenv("FILETOOLS_HOME", home.c_str(), 1);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

  QApplication app(argc, argv);
  plat::testing::ScriptedUser user;
  user.answer_unscripted_boxes_with_default();
  tabrix::TfrmMainOptions options;
  options.showSplash = false;
  auto window = std::make_unique<tabrix::TfrmMain>(options);
  tabrix::TfrmMain& w = *window;
  w.CreateDialogs();
  w.resize(900, 600);
  if (!w.OpenFileName(argv[1])) {
    for (const QString& text : user.message_texts())
      std::fprintf(stderr, "tabrix_cancel_latency: %s\n", text.toLocal8Bit().constData());
    return 1;
  }
  w.ApplyRecordLength(100);
  Child<QAction>(w, "EBCDIC1")->trigger();
  Child<QAction>(w, "AutoClear1")->trigger();
  auto* autoPlot = Child<tabrix::TfrmAutoPlot>(w);
  auto* recordTypes = Child<tabrix::TfrmRecordTypes>(w);
  auto* redundant = Child<tabrix::TfrmRedundantData>(w);
  auto* numPlotOptions = Child<tabrix::TfrmNumPlotOptions>(w);
  auto* extractParms = Child<tabrix::TfrmExtractParms>(w);
  w.State().SelStart = 10;
  w.State().SelLength = 5;

  QWidget* target = autoPlot;
  std::function<void()> run;
  const std::filesystem::path extract = home / "extract.txt";
  if (scan == "record-types") {
    target = recordTypes;
    recordTypes->show();
    recordTypes->edtOffset->setText(QStringLiteral("0"));
    recordTypes->edtLength->setText(QStringLiteral("1"));
    run = [&] { recordTypes->cmdBuildList->click(); };
  } else if (scan == "redundant") {
    target = redundant;
    redundant->show();
    run = [&] { redundant->cmdAnalyze->click(); };
  } else if (scan == "field-plot") {
    run = [&] { Child<QAction>(w, "FieldPlot1")->trigger(); };
  } else if (scan == "numeric-plot") {
    run = [&] {
      QTimer::singleShot(0, &w, [&] { numPlotOptions->cmdOK->click(); });
      Child<QAction>(w, "NumericPlot1")->trigger();
    };
  } else if (scan == "extract") {
    w.ExtractList().Add({"TYPE", 0, 1, 'T', 'B', 0});
    w.ExtractList().Add({"NUMBER", 1, 9, 'N', 'Z', 0});
    w.ExtractList().Add({"AMOUNT", 10, 5, 'N', 'P', 2});
    user.answer_save_file(QString::fromStdString(extract.string()));
    extractParms->show();
    run = [&] { extractParms->cmdExtract->click(); };
  } else {
    std::fprintf(stderr, "tabrix_cancel_latency: no scan %s\n", scan.c_str());
    return 2;
  }

  std::atomic<bool> ended{false};
  Clock::time_point escapeAt{};
  std::atomic<bool> escaped{false};
  Clock::time_point endAt{};
  QTimer::singleShot(0, &w, [&] {
    // Made here: a key event finds its input device, an object of this thread.
    auto* key = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    std::thread escape([&, key] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      if (ended) {
        delete key;
        return;
      }
      escapeAt = Clock::now();
      escaped = true;
      QCoreApplication::postEvent(target, key);
    });
    const Clock::time_point start = Clock::now();
    run();
    endAt = Clock::now();
    ended = true;
    escape.join();
    const bool stopped = escaped && endAt > escapeAt;
    const double ms = std::chrono::duration<double, std::milli>(endAt - escapeAt).count();
    const double total = std::chrono::duration<double, std::milli>(endAt - start).count();
    std::string result = LastPaneLine(w);
    if (scan == "extract")
      result =
          user.message_boxes().empty() ? "written" : user.message_boxes().back().text.toStdString();
    if (scan == "record-types") result = recordTypes->labStopped->text().toStdString();
    if (stopped)
      std::printf("%-13s Escape after %5d ms, scan ended %7.1f ms later: %s\n", scan.c_str(),
                  delayMs, ms, result.c_str());
    else
      std::printf("%-13s finished in %.0f ms, before the Escape\n", scan.c_str(), total);
    QCoreApplication::quit();
  });
  const int rc = QApplication::exec();
  window.reset();  // it stores its settings as it goes
  std::filesystem::remove_all(home);
  return rc;
}
