// The Options dialog, the font translation and the help window.
#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <vector>

#include <gtest/gtest.h>

#include "octiva/core/octiva_settings.h"
#include "octiva/tests/next_dialog.h"
#include "octiva/ui/editor_browse.h"
#include "octiva/ui/font_translation.h"
#include "octiva/ui/help_window.h"
#include "octiva/ui/options_dlg.h"
#include "scripted_user.h"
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
  plat::testing::ScriptedUser user;
  user.answer_unscripted_boxes_with_default();
  OctivaSettings settings;
  settings.fixed_columns = 4;
  COptionsDlg dialog;
  dialog.SetFrom(settings);
  dialog.findChild<QLineEdit*>(QStringLiteral("1004"))->setText(QStringLiteral("x"));
  dialog.accept();
  EXPECT_EQ(user.message_texts(),
            (std::vector<QString>{QStringLiteral("Please enter an integer.")}));
  ASSERT_EQ(user.message_boxes().size(), 1u);
  EXPECT_EQ(user.message_boxes()[0].caption, QStringLiteral("Octiva")) << "the program's own box";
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

namespace octiva {
namespace {

TEST(EditorBrowse, FiltersListProgramsScriptsAndFoldersByWhatTheyAre) {
  plat::testkit::TempHome temp;
  const auto make = [&](const char* name, std::filesystem::perms perms) {
    const auto path = temp.write_file(name, "#!/bin/sh\n");
    std::filesystem::permissions(path, perms);
    return QFileInfo(QString::fromStdString(path.string()));
  };
  using P = std::filesystem::perms;
  const QFileInfo program = make("editor", P::owner_all);
  const QFileInfo script = make("edit.sh", P::owner_read | P::owner_write);
  const QFileInfo text = make("notes.txt", P::owner_read | P::owner_write);
  const QFileInfo folder(QString::fromStdString(temp.dir().string()));
  struct Case {
    EditorFilter filter;
    bool program, script, text;
  } cases[] = {
      {EditorFilter::AllExecutables, true, false, false},
      {EditorFilter::Executables, true, false, false},
      {EditorFilter::BatchFiles, false, true, false},
      {EditorFilter::AllFiles, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor_filter_accepts(c.filter, program), c.program) << static_cast<int>(c.filter);
    EXPECT_EQ(editor_filter_accepts(c.filter, script), c.script) << static_cast<int>(c.filter);
    EXPECT_EQ(editor_filter_accepts(c.filter, text), c.text) << static_cast<int>(c.filter);
    EXPECT_TRUE(editor_filter_accepts(c.filter, folder)) << "folders can always be opened";
  }
  // The dialog shows the familiar labels, lists what the chosen "Files of type" lets
  // through, and hands back the chosen path.
  QStringList shown;
  struct Listed {
    QString type;
    bool program, text;
  };
  std::vector<Listed> listed;
  answer_next_dialog([&](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    ASSERT_NE(files, nullptr);
    shown = files->nameFilters();
    files->setDirectory(folder.absoluteFilePath());
    auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    auto* proxy = files->proxyModel();
    auto* model = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    ASSERT_NE(model, nullptr);
    const auto is_listed = [&](const QFileInfo& entry) {
      return proxy->mapFromSource(model->index(entry.absoluteFilePath())).isValid();
    };
    for (const int type : {3, 2, 0}) {
      types->setCurrentIndex(type);
      emit types->activated(type);
      emit types->textActivated(types->itemText(type));
      listed.push_back({types->itemText(type), is_listed(program), is_listed(text)});
    }
    files->selectFile(program.absoluteFilePath());
    dialog.accept();
  });
  EXPECT_EQ(browse_for_editor(nullptr, QString()), program.absoluteFilePath());
  ASSERT_EQ(shown.size(), 4);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("All Executable Files (*.exe,*.bat,*.cmd)")));
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].type, QStringLiteral("All Files (*)"));
  EXPECT_TRUE(listed[0].program && listed[0].text) << "All Files lists everything";
  EXPECT_FALSE(listed[1].program || listed[1].text) << "Batch Files lists scripts only";
  EXPECT_TRUE(listed[2].program && !listed[2].text) << "executables only";
}

}  // namespace
}  // namespace octiva
