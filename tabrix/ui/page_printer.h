#pragma once
// File > Print Setup and the print jobs of the main window: the dump of the current record
// on one page, or the results pane's lines on as many pages as they take. The page chosen
// in Print Setup is the page of every later job; without a printer each job asks for a
// PDF file. A job that cannot start is reported in an error box.

#include <functional>
#include <optional>

#include <QPageLayout>
#include <QStringList>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/viewer_state.h"

class QPainter;
class QPrinter;
class QRect;
class QWidget;

namespace tabrix {

class PagePrinter {
 public:
  // `owner` is the window the dialogs and boxes belong to.
  explicit PagePrinter(QWidget* owner) : owner_(owner) {}

  void PrintSetup();
  // Starts no job when the record holds no byte.
  void PrintDump(const ViewerState& state, const DisplaySettings& display);
  void PrintLines(const QStringList& lines, std::int32_t fontSize);

 private:
  // Starts a job and paints it with `paint`, given the printable area in device pixels.
  void Print(const std::function<void(QPainter&, QPrinter&, const QRect& page)>& paint);

  QWidget* owner_;
  std::optional<QPageLayout> pageLayout_;  // set by Print Setup
};

}  // namespace tabrix
