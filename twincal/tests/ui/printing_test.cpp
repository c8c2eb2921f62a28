// Printing the merged text into a PDF file: pages, rows per page, the abort dialog.
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

#include "twincal/core/commands.h"
#include "twincal/ui/abort_dialog.h"
#include "window_fixture.h"

namespace twincal::testing {
namespace {

int pdf_pages(const std::filesystem::path& path) {
  QFile pdf(qpath(path));
  if (!pdf.open(QIODevice::ReadOnly)) return -1;
  const QString text = QString::fromLatin1(pdf.readAll());
  return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class PrintingTest : public WindowTest {
 protected:
  std::filesystem::path pdf;
  int printers_asked = 0;

  void SetUp() override {
    WindowTest::SetUp();
    pdf = temp.dir() / "merged.pdf";
    window->set_printer_chooser([this](QWidget*) {
      ++printers_asked;
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(qpath(pdf));
      return printer;
    });
  }

  // Identical files of `lines` lines: the merged text is file 1 whole.
  void print_identical(int lines) {
    user.answer_message(plat::MessageAnswer::Ok);  // "Files are identical"
    compare(numbered_lines(lines), numbered_lines(lines));
    std::filesystem::remove(pdf);
    window->run_command(IDM_PRINT);
  }
};

TEST_F(PrintingTest, RowsPerPageDecideThePages) {
  print_identical(1);
  ASSERT_TRUE(window->last_print_layout().has_value());
  const print_layout layout = *window->last_print_layout();
  EXPECT_GE(layout.row_height, 1);
  EXPECT_GT(layout.rows_per_page, 10);
  EXPECT_EQ(pdf_pages(pdf), 1);

  // Exactly one page of rows, then one row more.
  print_identical(layout.rows_per_page);
  EXPECT_EQ(window->last_print_pages(), 1);
  EXPECT_EQ(pdf_pages(pdf), 1);
  EXPECT_EQ(window->last_print_lines(), layout.rows_per_page);
  print_identical(layout.rows_per_page + 1);
  EXPECT_EQ(window->last_print_pages(), 2);
  EXPECT_EQ(pdf_pages(pdf), 2);
  EXPECT_EQ(printers_asked, 3);
  EXPECT_EQ(user.message_texts().size(), 3u);  // only the "identical" notes
}

TEST_F(PrintingTest, CancelBeforeTheFirstLineEndsAnEmptyDocument) {
  user.answer_message(plat::MessageAnswer::Ok);
  compare(numbered_lines(50), numbered_lines(50));
  bool saw_dialog = false;
  QTimer::singleShot(0, [&saw_dialog] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* abort = qobject_cast<AbortDialog*>(top);
      if (abort == nullptr || !abort->isVisible()) continue;
      saw_dialog = true;
      EXPECT_EQ(abort->windowTitle(), "Twincal");
      EXPECT_TRUE(abort->isModal());
      QTest::mouseClick(abort->findChild<QPushButton*>("2"), Qt::LeftButton);
    }
  });
  window->run_command(IDM_PRINT);
  EXPECT_TRUE(saw_dialog);
  EXPECT_EQ(window->last_print_lines(), 0);
  EXPECT_EQ(window->last_print_pages(), 1);
  EXPECT_EQ(pdf_pages(pdf), 1);
  // The dialog is gone and the window takes commands again.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintingTest, AJobThatCannotStartSaysSo) {
  user.answer_message(plat::MessageAnswer::Ok);
  compare(numbered_lines(3), numbered_lines(3));
  pdf = temp.dir() / "no such folder" / "merged.pdf";
  user.answer_message(plat::MessageAnswer::Ok);
  window->run_command(IDM_PRINT);
  ASSERT_EQ(user.message_texts().size(), 2u);
  EXPECT_EQ(user.message_texts()[1], "Unable to start print job");
  EXPECT_EQ(user.message_boxes()[1].caption, "Error");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintingTest, NothingComparedMeansNoPrintDialog) {
  user.answer_message(plat::MessageAnswer::Ok);
  window->run_command(IDM_PRINT);
  EXPECT_EQ(printers_asked, 0);
  ASSERT_EQ(user.message_texts().size(), 1u);
  EXPECT_EQ(user.message_texts()[0], "Files have not been compared yet");
}

TEST_F(PrintingTest, WithoutPrintersAPdfFileIsAsked) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
  window->set_printer_chooser({});
  user.answer_message(plat::MessageAnswer::Ok);
  compare(numbered_lines(3), numbered_lines(3));
  user.answer_save_file(qpath(pdf));
  window->run_command(IDM_PRINT);
  EXPECT_EQ(pdf_pages(pdf), 1);
  EXPECT_EQ(window->last_print_lines(), 3);
  // Cancelling the PDF question prints nothing and says nothing.
  std::filesystem::remove(pdf);
  user.answer_save_file(QString());
  window->run_command(IDM_PRINT);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(user.message_texts().size(), 1u);
}

}  // namespace
}  // namespace twincal::testing
