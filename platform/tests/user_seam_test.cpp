#include "plat/user_seam.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "plat/file_name_qt.h"
#include "scripted_user.h"
#include "temp_home.h"

namespace {

using plat::MessageAnswer;
using plat::MessageButtons;
using plat::MessageIcon;
using plat::testing::ScriptedUser;

TEST(ScriptedUser, AnswersEachKindFromItsQueueAndRecordsTheRequests) {
  ScriptedUser user;
  user.answer_message(MessageAnswer::No);
  user.answer_open_file(QStringLiteral("/data/in.bin"), QStringLiteral("Binary (*.bin)"));
  user.answer_save_file(QString());  // cancelled
  user.answer_input(QStringLiteral("1024"));
  user.answer_input(std::nullopt);
  user.answer_color(QColor(Qt::red));
  user.answer_font(std::nullopt);
  user.answer_start(false, QStringLiteral("No such program"));

  plat::UserSeam& seam = plat::user();
  EXPECT_EQ(
      seam.message_box({nullptr, QStringLiteral("Save changes to a.bin?"), QStringLiteral("Octiva"),
                        MessageButtons::YesNoCancel, MessageIcon::Warning}),
      MessageAnswer::No);
  QString filter;
  EXPECT_EQ(seam.open_file_name(nullptr, QStringLiteral("Open"), QStringLiteral("/data"),
                                QStringLiteral("All files (*)"), &filter),
            QStringLiteral("/data/in.bin"));
  EXPECT_EQ(filter, QStringLiteral("Binary (*.bin)"));
  EXPECT_TRUE(seam.save_file_name(nullptr, QStringLiteral("Save As"), QStringLiteral("/data/a"),
                                  QString(), nullptr)
                  .isEmpty());
  EXPECT_EQ(seam.input_text(nullptr, QStringLiteral("LRECL"), QStringLiteral("Length"),
                            QStringLiteral("80")),
            QStringLiteral("1024"));
  EXPECT_EQ(seam.input_text(nullptr, QStringLiteral("LRECL"), QStringLiteral("Length"),
                            QStringLiteral("80")),
            std::nullopt);
  EXPECT_EQ(seam.choose_color(nullptr, QColor(Qt::blue)), QColor(Qt::red));
  EXPECT_EQ(seam.choose_font(nullptr, QFont(), true), std::nullopt);
  QString why;
  EXPECT_FALSE(seam.start_program(QStringLiteral("xdg-open"), {QStringLiteral("a b;c.txt")}, &why));
  EXPECT_EQ(why, QStringLiteral("No such program"));
  seam.beep();

  EXPECT_TRUE(user.all_answers_used());
  ASSERT_EQ(user.message_boxes().size(), 1u);
  EXPECT_EQ(user.message_boxes()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(user.message_boxes()[0].icon, MessageIcon::Warning);
  ASSERT_EQ(user.file_dialogs().size(), 2u);
  EXPECT_FALSE(user.file_dialogs()[0].save);
  EXPECT_EQ(user.file_dialogs()[0].folder, QStringLiteral("/data"));
  EXPECT_TRUE(user.file_dialogs()[1].save);
  EXPECT_EQ(user.file_dialogs()[1].folder, QStringLiteral("/data/a"));
  ASSERT_EQ(user.inputs().size(), 2u);
  EXPECT_EQ(user.inputs()[0].initial, QStringLiteral("80"));
  ASSERT_EQ(user.colors().size(), 1u);
  EXPECT_EQ(user.colors()[0].initial, QColor(Qt::blue));
  ASSERT_EQ(user.fonts().size(), 1u);
  EXPECT_TRUE(user.fonts()[0].fixed_pitch_only);
  ASSERT_EQ(user.programs().size(), 1u);
  EXPECT_EQ(user.programs()[0].program, QStringLiteral("xdg-open"));
  EXPECT_EQ(user.programs()[0].arguments, QStringList{QStringLiteral("a b;c.txt")});
  EXPECT_EQ(user.beeps(), 1);
}

// Unscripted requests fail the test and get an answer that cancels, instead of a dialog
// that would wait for ever.
TEST(ScriptedUser, UnexpectedRequestsFailAndCancel) {
  ScriptedUser user;
  plat::UserSeam& seam = plat::user();
  MessageAnswer answer = MessageAnswer::Yes;
  EXPECT_NONFATAL_FAILURE(
      answer = seam.message_box(
          {nullptr, QStringLiteral("Really?"), QStringLiteral("T"), MessageButtons::YesNoCancel}),
      "unexpected message box \"T\": \"Really?\"");
  EXPECT_EQ(answer, MessageAnswer::Cancel);
  QString name = QStringLiteral("x");
  EXPECT_NONFATAL_FAILURE(
      name = seam.open_file_name(nullptr, QStringLiteral("Open"), {}, {}, nullptr),
      "unexpected open-file dialog \"Open\"");
  EXPECT_TRUE(name.isEmpty());
  std::optional<QString> text = QStringLiteral("x");
  EXPECT_NONFATAL_FAILURE(text = seam.input_text(nullptr, QStringLiteral("Go to"), {}, {}),
                          "unexpected input box");
  EXPECT_EQ(text, std::nullopt);
  bool started = true;
  EXPECT_NONFATAL_FAILURE(started = seam.start_program(QStringLiteral("editor"), {}),
                          "unexpected program start \"editor\"");
  EXPECT_FALSE(started);

  user.answer_unscripted_boxes_with_default();
  EXPECT_EQ(seam.message_box({nullptr, QStringLiteral("Done."), QStringLiteral("T"),
                              MessageButtons::YesNoDefaultNo}),
            MessageAnswer::No);
}

TEST(ScriptedUser, InstalledForItsLifetimeAndNested) {
  plat::UserSeam* const real = &plat::user();
  EXPECT_EQ(real, &plat::interactive_user());
  {
    ScriptedUser outer;
    {
      ScriptedUser inner;
      EXPECT_EQ(&plat::user(), &inner);
    }
    EXPECT_EQ(&plat::user(), &outer);
  }
  EXPECT_EQ(&plat::user(), real);
}

using RealStart = plat::testkit::TempHomeTest;

QString name_of(const std::filesystem::path& path) {
  return plat::file_name_from_bytes(QByteArray::fromStdString(path.string()));
}

// The program and its arguments reach the new process as exactly the bytes of their
// names: a space, a byte that is not UTF-8 and an "é". The program writes its first
// argument into the FIFO its second names, so the test reads what it got as soon as it
// is there.
TEST_F(RealStart, PassesTheProgramAndEachArgumentAsTheirBytes) {
  const auto program =
      temp.write_file("edit \xFF\xC3\xA9", "#!/bin/sh\nprintf %s \"$1\" > \"$2\"\n");
  ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
  const auto fifo = temp.dir() / "got";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string argument = "my \xFF \xC3\xA9.txt";
  QString why;
  ASSERT_TRUE(plat::interactive_user().start_program(name_of(program),
                                                     {name_of(argument), name_of(fifo)}, &why))
      << why.toStdString();
  EXPECT_EQ(plat::testkit::read_file(fifo), argument);
}

// A program that cannot start says why, in the words of the system.
TEST_F(RealStart, AProgramThatCannotStartSaysWhy) {
  const auto not_executable = temp.write_file("plain.txt", "#!/bin/sh\n");
  struct Case {
    QString program;
    QStringList arguments;
    std::string reason;
  } cases[] = {
      {QStringLiteral("no-such-program-of-the-suite"), {}, "No such file or directory"},
      {name_of(temp.dir() / "missing"), {}, "No such file or directory"},
      {name_of(not_executable), {}, "Permission denied"},
      {QStringLiteral("sh"), {QStringLiteral("a%1b").arg(QChar(0))}, "Invalid argument"},
  };
  for (const Case& c : cases) {
    QString why;
    EXPECT_FALSE(plat::interactive_user().start_program(c.program, c.arguments, &why))
        << c.program.toStdString();
    EXPECT_EQ(why.toStdString(), c.reason) << c.program.toStdString();
  }
}

}  // namespace
