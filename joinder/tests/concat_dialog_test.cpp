// The "Concatenate Files" dialog's flows, answered through the scripted user, and the
// whole path from InvokeCommand to the joined file.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "joinder/com/joinder_menu.h"
#include "joinder/ui/about_dialog.h"
#include "joinder/ui/concat_dialog.h"
#include "joinder/ui/join_files.h"
#include "modal_helper.h"
#include "plat/com/data_transfer.h"
#include "plat/com/invoke.h"
#include "plat/com/ref.h"
#include "scripted_user.h"
#include "temp_home.h"

extern "C" plat::com::HRESULT DllGetClassObject(plat::com::REFCLSID, plat::com::REFIID, void**);

namespace joinder {
namespace {

using plat::MessageAnswer;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

class ConcatDialogTest : public TempHomeTest {
 protected:
  ConcatDialogData two_files() {
    ConcatDialogData data;
    data.files = {temp.write_file("first", "1").string(), temp.write_file("second", "22").string()};
    return data;
  }
  static QLineEdit* target_edit(QWidget& dialog) { return dialog.findChild<QLineEdit*>("1001"); }
  plat::testing::ScriptedUser user;
};

TEST_F(ConcatDialogTest, ListsTheFilesInOrderWithTheFirstAsTarget) {
  ConcatDialogData data = two_files();
  data.files.push_back((temp.dir() / "a third, with blanks").string());
  ConcatDialog dialog(nullptr, data);
  EXPECT_EQ(dialog.windowTitle(), "Concatenate Files");
  auto* list = dialog.findChild<QListWidget*>("1000");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list->item(i)->text().toStdString(), data.files[i]);
  EXPECT_EQ(target_edit(dialog)->text().toStdString(), data.files[0]);
  for (const char* id : {"1", "2", "1004"}) EXPECT_NE(dialog.findChild<QPushButton*>(id), nullptr);
  EXPECT_TRUE(dialog.findChild<QPushButton*>("1")->isDefault());
}

TEST_F(ConcatDialogTest, AnExistingTargetIsReplacedOnlyAfterYes) {
  ConcatDialog dialog(nullptr, two_files());
  dialog.show();
  user.answer_message(MessageAnswer::No);
  dialog.on_ok();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(user.message_boxes().size(), 1U);
  const auto& box = user.message_boxes()[0];
  EXPECT_EQ(box.text, "The file already exists.\n\nDo you want to overwrite it?");
  EXPECT_EQ(box.caption, "Joinder");
  EXPECT_EQ(box.buttons, plat::MessageButtons::YesNoDefaultNo);
  EXPECT_EQ(box.icon, plat::MessageIcon::Question);
  EXPECT_EQ(box.owner, &dialog);
  user.answer_message(MessageAnswer::Yes);
  dialog.on_ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ConcatDialogTest, ATargetThatCannotBeWrittenKeepsTheDialogOpen) {
  const auto held = temp.write_file("held", "x");
  const int fd = open(held.c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const auto fifo = temp.dir() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& target : {held, fifo, temp.dir()}) {
    ConcatDialog dialog(nullptr, two_files());
    dialog.show();
    user.answer_message(MessageAnswer::Ok);
    target_edit(dialog)->setText(QString::fromStdString(target.string()));
    dialog.on_ok();
    EXPECT_TRUE(dialog.isVisible()) << target;
  }
  close(fd);
  ASSERT_EQ(user.message_boxes().size(), 3U);
  for (const auto& box : user.message_boxes()) {
    EXPECT_EQ(box.text, "The file you have specified is read-only, or in use by another program.");
    EXPECT_EQ(box.caption, "Joinder");
    EXPECT_EQ(box.icon, plat::MessageIcon::Information);
  }
}

TEST_F(ConcatDialogTest, ANewTargetClosesWithOkAndCancelGivesTwo) {
  ConcatDialog dialog(nullptr, two_files());
  target_edit(dialog)->setText(QString::fromStdString((temp.dir() / "new").string()));
  dialog.on_ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(user.message_boxes().empty());

  ConcatDialogData data = two_files();
  testing::when_modal_dialog_opens(
      [](QWidget* shown) { shown->findChild<QPushButton*>("2")->click(); });
  EXPECT_EQ(run_concat_dialog(nullptr, data), 2);
}

// Names a file manager hands over as they are: the default target is the first file
// itself, byte for byte, also where the locale cannot show it.
TEST_F(ConcatDialogTest, TheDefaultTargetIsTheFirstFileWhateverItsName) {
  for (const char* name : {"line\nbreak", "-leading dash", " spaced  name ", "%1 and %%",
                           "caf\xe9 latin-1", "\xff\xfe"}) {
    ConcatDialogData data;
    data.files = {temp.write_file(name, "first;").string(),
                  temp.write_file("second", "second").string()};
    user.answer_message(MessageAnswer::Yes);
    testing::when_modal_dialog_opens(
        [](QWidget* shown) { shown->findChild<QPushButton*>("1")->click(); });
    ASSERT_EQ(run_concat_dialog(nullptr, data), 1) << name;
    EXPECT_EQ(data.target, data.files[0]) << name;
    join_files(nullptr, data);
    EXPECT_EQ(read_file(data.files[0]), "first;second") << name;
  }
  // Each asked to overwrite the file it names (no new file beside it) and nothing failed.
  EXPECT_EQ(user.message_texts(),
            std::vector<QString>(6, "The file already exists.\n\nDo you want to overwrite it?"));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.dir()))
    ++entries;
  EXPECT_EQ(entries, 7U);  // the six files and "second"
}

TEST_F(ConcatDialogTest, ANameWithoutAFolderGoesBesideTheSelectedFiles) {
  ConcatDialogData data = two_files();
  temp.write_file("existing", "e");
  const std::filesystem::path folder = temp.dir();
  for (const auto& [typed, asks] : {std::pair{"joined.bin", false}, std::pair{"existing", true}}) {
    ConcatDialog dialog(nullptr, data);
    target_edit(dialog)->setText(QString::fromLatin1(typed));
    EXPECT_EQ(dialog.target_path(), folder / typed);
    if (asks) user.answer_message(MessageAnswer::Yes);
    dialog.on_ok();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
    EXPECT_EQ(user.message_boxes().size(), asks ? 1U : 0U) << typed;  // the overwrite question
  }
}

TEST_F(ConcatDialogTest, ChoosingTheItemJoinsTheFilesIntoTheFirstAfterYes) {
  const auto a = temp.write_file("a.txt", "alpha\n");
  const auto b = temp.write_file("b.txt", "beta\n");
  const auto c = temp.write_file("c.txt", "");
  plat::com::Ref<IClassFactory> factory;
  ASSERT_EQ(DllGetClassObject(*parse_guid("{B2D4ADE0-0C85-11cf-872F-444553540000}"),
                              IID_IClassFactory, factory.put()),
            S_OK);
  plat::com::Ref<IShellExtInit> init;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IShellExtInit, init.put()), S_OK);
  plat::com::Ref<IDataObject> data(
      plat::com::make_file_drop_data_object({a.string(), b.string(), c.string()}));
  ASSERT_EQ(init->Initialize(nullptr, data.get(), nullptr), S_OK);
  plat::com::Ref<IContextMenu> menu;
  ASSERT_EQ(init->QueryInterface(IID_IContextMenu, menu.put()), S_OK);

  user.answer_message(MessageAnswer::Yes);
  testing::when_modal_dialog_opens(
      [](QWidget* shown) { shown->findChild<QPushButton*>("1")->click(); });
  CMINVOKECOMMANDINFO info;
  info.lpVerb = make_int_resource(0);
  EXPECT_EQ(menu->InvokeCommand(&info), S_OK);
  EXPECT_EQ(read_file(a), "alpha\nbeta\n");
  EXPECT_EQ(user.message_texts(),
            std::vector<QString>{"The file already exists.\n\nDo you want to overwrite it?"});
}

TEST(AboutDialog, ShowsTheVersionBlockOrThePlaceholders) {
  struct Case {
    const char* module;
    const char* description;
    const char* version;
    const char* copyright;
  };
  for (const Case c : {Case{JOINDER_DLL, "Concatenate Context Menu Extension", "1, 0, 0, 1",
                            "Copyright \u00a9 2026 The file tools developers"},
                       Case{"/no/such/Joinder.dll", "File Description", "1.2.3", "Copyright"}}) {
    AboutDialog about(nullptr, c.module);
    EXPECT_EQ(about.windowTitle(), "About Joinder");
    EXPECT_EQ(about.findChild<QLabel*>("1008")->text(), QString::fromUtf8(c.description));
    EXPECT_EQ(about.findChild<QLabel*>("1010")->text(), QString::fromUtf8(c.version));
    EXPECT_EQ(about.findChild<QLabel*>("1009")->text(), QString::fromUtf8(c.copyright));
    // Each text has room for itself: the label is not cut and the number does not touch it.
    for (auto* label : about.findChildren<QLabel*>()) {
      if (label->text() != "Version") continue;
      EXPECT_GE(label->width(), label->sizeHint().width());
      EXPECT_LT(label->geometry().right(), about.findChild<QLabel*>("1010")->x());
    }
  }
}

// Paths longer than the list is wide: each row keeps its file name in sight and the whole
// path is there on hover, so files that differ only at the end can be told apart.
TEST_F(ConcatDialogTest, LongPathsShowTheirFileNames) {
  ConcatDialogData data;
  const std::string folder = "/home/somebody/a folder with a long name/and another below it/";
  data.files = {folder + "report part 1.txt", folder + "report part 2.txt"};
  ConcatDialog dialog(nullptr, data);
  dialog.show();
  auto* list = dialog.findChild<QListWidget*>("1000");
  for (int i = 0; i < list->count(); ++i) {
    const QString whole = QString::fromStdString(data.files[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list->item(i)->toolTip(), whole);
  }
  // Shortened to the list's width rather than scrolled, and shortened in the middle.
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
}

}  // namespace
}  // namespace joinder
