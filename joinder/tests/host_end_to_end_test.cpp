// Joinder through the shell host, as a user meets it: installed by the setup step, in the
// context menu of a selection, joining, listed among the removable programs, uninstalled
// through the library runner and finally deleted at the next start.

#include <dlfcn.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "modal_helper.h"
#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/shell/shell_commands.h"
#include "scripted_user.h"
#include "temp_home.h"

namespace joinder {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

struct ShellRun {
  int status = 0;
  std::string out;
  std::string err;
};

ShellRun shell(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  ShellRun run;
  run.status = plat::shell::run_shell(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

class HostEndToEnd : public TempHomeTest {
 protected:
  void SetUp() override {
    const ShellRun setup = shell({"setup", JOINDER_INF});
    ASSERT_EQ(setup.status, 0) << setup.err;
    a = temp.write_file("a.txt", "alpha\n").string();
    b = temp.write_file("b b.txt", "beta\n").string();
  }
  // The dialog, once open, gets `target` typed into its name field and OK pressed.
  static void when_target_given(const std::string& target) {
    testing::when_modal_dialog_opens([target](QWidget* dialog) {
      dialog->findChild<QLineEdit*>("1001")->setText(QString::fromStdString(target));
      dialog->findChild<QPushButton*>("1")->click();
    });
  }
  std::string a;
  std::string b;
  plat::testing::ScriptedUser user;
};

TEST_F(HostEndToEnd, SetupInstallsTheFilesAndListsTheProgram) {
  const fs::path folder = plat::system_directory() / "ShellExt";
  EXPECT_TRUE(fs::is_regular_file(folder / "Joinder.dll"));
  EXPECT_EQ(read_file(folder / "Joinder.inf"), read_file(JOINDER_INF));
  const ShellRun programs = shell({"programs"});
  EXPECT_EQ(programs.status, 0);
  EXPECT_EQ(programs.out, "UlvJoinder\n");
}

TEST_F(HostEndToEnd, TheItemAppearsForTwoOrMoreFilesAfterTheVerbs) {
  EXPECT_EQ(shell({"menu", "--list", a}).out, "");
  EXPECT_EQ(shell({"menu", "--list", a, b}).out, "Concatenate &Files...\n");
  EXPECT_EQ(shell({"menu", "--list", temp.dir().string(), a}).out, "Concatenate &Files...\n");

  std::error_code error;
  auto verb = plat::RegistryKey::create(plat::RegistryRoot::ClassesRoot,
                                        "*\\shell\\Octiva\\command", error);
  ASSERT_TRUE(verb);
  verb->set_string("", "\"/opt/file tools/octiva\" \"%1\"", error);
  EXPECT_EQ(shell({"menu", "--list", a}).out, "Octiva\n");
  EXPECT_EQ(shell({"menu", "--list", a, b}).out, "Octiva\nConcatenate &Files...\n");

  // The verb runs once per file, each path one argument, never through a shell.
  user.answer_start(true);
  user.answer_start(true);
  EXPECT_EQ(shell({"menu", "--choose", "Octiva", a, b}).status, 0);
  ASSERT_EQ(user.programs().size(), 2U);
  EXPECT_EQ(user.programs()[1].program, "/opt/file tools/octiva");
  EXPECT_EQ(user.programs()[1].arguments, QStringList{QString::fromStdString(b)});
}

TEST_F(HostEndToEnd, ChoosingTheItemJoinsTheSelection) {
  const std::string target = (temp.dir() / "joined.txt").string();
  when_target_given(target);
  const ShellRun chosen = shell({"menu", "--choose", "Concatenate Files...", b, a});
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(read_file(target), "beta\nalpha\n");
  EXPECT_TRUE(user.message_boxes().empty());
  EXPECT_EQ(shell({"menu", "--choose", "Nothing like it", a, b}).status, 1);
}

TEST_F(HostEndToEnd, TheShownMenuTakesTheItemsMnemonic) {
  const std::string target = (temp.dir() / "from the menu.txt").string();
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, target]() {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return;
    timer->stop();
    timer->deleteLater();
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions()[0]->text(), "Concatenate &Files...");
    when_target_given(target);
    QTest::keyClick(popup, Qt::Key_F);
  });
  timer->start();
  const ShellRun shown = shell({"menu", a, b});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(read_file(target), "alpha\nbeta\n");
}

// A large selection of awkward names, as a file manager passes it: every name reaches the
// extension whole and the join into the default target (the first file) is byte-exact.
TEST_F(HostEndToEnd, AThousandAwkwardlyNamedFilesJoinIntoTheFirst) {
  const std::vector<std::string> shapes{"caf\xe9 latin-1 ", "line\nbreak ", "-dash ", " spaced ",
                                        "%1 %% "};
  std::vector<std::string> arguments{"menu", "--choose", "Concatenate Files..."};
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string bytes = std::to_string(i) + ";";
    arguments.push_back(
        temp.write_file(shapes[static_cast<std::size_t>(i) % shapes.size()] + std::to_string(i),
                        bytes)
            .string());
    expected += bytes;
  }
  const ShellRun listed =
      shell(std::vector<std::string>{"menu", "--list", arguments[3], arguments[4]});
  EXPECT_EQ(listed.out, "Concatenate &Files...\n") << listed.err;
  testing::when_modal_dialog_opens(
      [](QWidget* dialog) { dialog->findChild<QPushButton*>("1")->click(); });
  user.answer_message(plat::MessageAnswer::Yes);
  const ShellRun chosen = shell(arguments);
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(user.message_texts(),
            std::vector<QString>{"The file already exists.\n\nDo you want to overwrite it?"});
  EXPECT_EQ(read_file(arguments[3]), expected);
}

// Handlers registered wrongly or by a broken library: each is left out and named, the
// rest of the menu works, and nothing waits or crashes.
TEST_F(HostEndToEnd, BrokenHandlersAreLeftOutAndToldAbout) {
  const fs::path not_elf = temp.write_file("not a library.so", "#!/bin/sh\necho\n");
  const fs::path pipe = temp.dir() / "pipe.so";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Dl_info c_library{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::fopen), &c_library), 0);
  struct Case {
    const char* clsid;
    std::string library;
  };
  const std::vector<Case> servers{
      {"{00000000-0000-0000-0000-000000000001}", (temp.dir() / "missing.so").string()},
      {"{00000000-0000-0000-0000-000000000002}", not_elf.string()},
      {"{00000000-0000-0000-0000-000000000003}", c_library.dli_fname},  // no exports of ours
      {"{00000000-0000-0000-0000-000000000004}", pipe.string()},
      {"{00000000-0000-0000-0000-000000000005}", ""},
  };
  std::error_code error;
  for (const auto& server : servers) {
    auto key = plat::RegistryKey::create(plat::RegistryRoot::ClassesRoot,
                                         std::string("CLSID\\") + server.clsid + "\\InprocServer32",
                                         error);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->set_string("", server.library, error));
    ASSERT_TRUE(plat::RegistryKey::create(
        plat::RegistryRoot::ClassesRoot,
        std::string("*\\shellex\\ContextMenuHandlers\\") + server.clsid, error));
  }
  for (const char* malformed : {"{B2D4ADE0-0C85-11cf-872F-44455354000}", "{not a class}", "Named"})
    ASSERT_TRUE(plat::RegistryKey::create(
        plat::RegistryRoot::ClassesRoot,
        std::string("*\\shellex\\ContextMenuHandlers\\") + malformed, error));

  const ShellRun listed = shell({"menu", "--list", a, b});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "Concatenate &Files...\n");
  for (const std::string& named :
       {(temp.dir() / "missing.so").string(), not_elf.string(), std::string(c_library.dli_fname),
        pipe.string(), std::string("{not a class}"), std::string("Named")})
    EXPECT_NE(listed.err.find(named), std::string::npos) << named << "\n" << listed.err;

  // At the desktop the same is said in a window before the menu shows.
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer]() {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return;
    timer->stop();
    timer->deleteLater();
    QTest::keyClick(popup, Qt::Key_Escape);
  });
  timer->start();
  user.answer_message(plat::MessageAnswer::Ok);
  EXPECT_EQ(shell({"menu", a, b}).status, 0);
  ASSERT_EQ(user.message_boxes().size(), 1U);
  const QString told = user.message_boxes()[0].text;
  EXPECT_TRUE(told.startsWith("Some context-menu handlers could not be loaded:"))
      << told.toStdString();
  for (const char* named : {"missing.so", "not a library.so", "pipe.so", "{not a class}"})
    EXPECT_TRUE(told.contains(QString::fromLatin1(named))) << named;
}

TEST_F(HostEndToEnd, RemoveRunsTheUninstallAndBootDeletesTheFiles) {
  user.answer_message(plat::MessageAnswer::Ok);
  const ShellRun removed = shell({"remove", "UlvJoinder"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  ASSERT_EQ(user.message_boxes().size(), 1U);
  EXPECT_TRUE(user.message_boxes()[0].text.startsWith(
      "The following files will be deleted the next time you reboot:"));
  EXPECT_EQ(shell({"programs"}).out, "");
  EXPECT_EQ(shell({"menu", "--list", a, b}).out, "");
  const fs::path folder = plat::system_directory() / "ShellExt";
  EXPECT_TRUE(fs::exists(folder / "Joinder.dll"));

  EXPECT_EQ(shell({"boot"}).status, 0);
  EXPECT_FALSE(fs::exists(folder / "Joinder.dll"));
  EXPECT_FALSE(fs::exists(folder / "Joinder.inf"));
  EXPECT_FALSE(fs::exists(plat::windows_directory() / "WININIT.INI"));
  EXPECT_EQ(shell({"remove", "UlvJoinder"}).status, 1);
}

}  // namespace
}  // namespace joinder
