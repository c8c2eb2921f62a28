// The Options dialog, the font translation and the help window.
#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "octiva/core/octiva_settings.h"
#include "octiva/ui/font_translation.h"
#include "octiva/ui/help_window.h"
#include "octiva/ui/options_dlg.h"
#include "scripted_message_boxes.h"
#include "temp_home.h"

namespace octiva {

namespace {

TEST(OctivaOptionsDlg, FixedColumnsCheckBoxDrivesTheCount) {
  OctivaSettings settings;
  COptionsDlg dialog;
  dialog.SetFrom(settings);
  auto* fixed = dialog.findChild<QCheckBox*>(QStringLiteral("1003"));
  auto* columns = dialog.findChild<QLineEdit*>(QStringLiteral("1004"));
  ASSERT_TRUE(fixed && columns);
  EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("1000"))->isChecked());
  EXPECT_FALSE(columns->isEnabled());
  dialog.show();
  QTest::mouseClick(fixed, Qt::LeftButton);
  EXPECT_TRUE(columns->isEnabled());
  EXPECT_EQ(columns->text(), QStringLiteral("1"));
  columns->setText(QStringLiteral("24"));
  dialog.findChild<QRadioButton*>(QStringLiteral("1001"))->setChecked(true);
  dialog.findChild<QLineEdit*>(QStringLiteral("1025"))->setText(QStringLiteral("mousepad"));
  dialog.ApplyTo(settings);
  EXPECT_EQ(settings.fixed_columns, 24);
  EXPECT_EQ(settings.hex_address, 0);
  EXPECT_EQ(settings.text_editor, "mousepad");
  QTest::mouseClick(fixed, Qt::LeftButton);
  EXPECT_EQ(columns->text(), QStringLiteral("0"));
  dialog.ApplyTo(settings);
  EXPECT_EQ(settings.fixed_columns, 0);
}

TEST(OctivaOptionsDlg, ANonNumberIsRefusedOnOk) {
  plat::testkit::ScriptedMessageBoxes boxes;
  OctivaSettings settings;
  settings.fixed_columns = 4;
  COptionsDlg dialog;
  dialog.SetFrom(settings);
  dialog.findChild<QLineEdit*>(QStringLiteral("1004"))->setText(QStringLiteral("x"));
  dialog.accept();
  EXPECT_EQ(boxes.texts(), (std::vector<QString>{QStringLiteral("Please enter an integer.")}));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("Octiva")) << "the program's own box";
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST(OctivaFonts, AMissingFaceFallsBackToAFixedFontAndTheRecordStays) {
  const LogicalFont stored = LogicalFont::default_view_font();
  const QFont font = font_from_record(stored);
  EXPECT_TRUE(QFontInfo(font).fixedPitch());
  EXPECT_EQ(font.pixelSize(), 13);
  EXPECT_EQ(stored.face(), "Courier");

  LogicalFont dejavu;
  dejavu.height = -16;
  dejavu.weight = 700;
  dejavu.set_face("DejaVu Sans Mono");
  const QFont bold = font_from_record(dejavu);
  EXPECT_EQ(bold.family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(bold.pixelSize(), 16);
  EXPECT_TRUE(bold.bold());
  const LogicalFont back = record_from_font(bold);
  EXPECT_EQ(back.face(), "DejaVu Sans Mono");
  EXPECT_EQ(back.height, -16);
  EXPECT_EQ(back.weight, 700);
}

TEST(OctivaHelp, TheHelpWindowShowsItsContents) {
  CHelpWindow help;
  EXPECT_TRUE(help.toPlainText().contains(QStringLiteral("Close and Edit as Text")));
  EXPECT_EQ(help.documentTitle(), QStringLiteral("Octiva Help"));
}

}  // namespace

}  // namespace octiva
