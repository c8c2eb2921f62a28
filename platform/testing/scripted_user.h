#pragma once
// The scripted stand-in for the user: answers every request of the user seam from queues
// the test fills, and records every request. A request with no answer queued fails the
// test (a GoogleTest failure naming the request) and gets a cancel-like answer, so a test
// never hangs on a dialog.
//
//   plat::testing::ScriptedUser user;           // installed while it lives
//   user.answer_message(plat::MessageAnswer::No);
//   user.answer_save_file("/some/where/out.bin");
//   ... code under test ...
//   ASSERT_EQ(user.message_boxes().size(), 1u);
//   EXPECT_EQ(user.message_boxes()[0].text, "Save changes to a.bin?");

#include <deque>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "plat/user_seam.h"

namespace plat::testing {

struct FileDialogRequest {
  bool save = false;
  QString caption;
  QString folder;  // the folder, or for a save dialog the suggested path
  QString filter;
};

struct InputRequest {
  QString caption;
  QString label;
  QString initial;
};

struct ColorRequest {
  QColor initial;
};

struct FontRequest {
  QFont initial;
  bool fixed_pitch_only = false;
};

struct ProgramRequest {
  QString program;
  QStringList arguments;
};

class ScriptedUser final : public UserSeam {
 public:
  ScriptedUser();
  ~ScriptedUser() override;
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // Answers, each used once, in order, by requests of its kind.
  void answer_message(MessageAnswer answer) { messages_.push_back(answer); }
  // An empty name is Cancel. `selected_filter` is what the dialog reports as chosen.
  void answer_open_file(const QString& path, const QString& selected_filter = {}) {
    open_files_.push_back({path, selected_filter});
  }
  void answer_save_file(const QString& path, const QString& selected_filter = {}) {
    save_files_.push_back({path, selected_filter});
  }
  void answer_input(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
  void answer_color(std::optional<QColor> color) { colors_.push_back(color); }
  void answer_font(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
  // Whether the next program start succeeds; `error` is the reason given when it does not.
  void answer_start(bool started, const QString& error = {}) {
    starts_.push_back({started, error});
  }
  // Message boxes with no answer queued get their default button instead of failing the
  // test, for code that shows information boxes the test does not care about.
  void answer_unscripted_boxes_with_default(bool on = true) { default_boxes_ = on; }

  const std::vector<MessageBoxRequest>& message_boxes() const { return message_boxes_; }
  // The texts of the message boxes so far, in order.
  std::vector<QString> message_texts() const;
  const std::vector<FileDialogRequest>& file_dialogs() const { return file_dialogs_; }
  const std::vector<InputRequest>& inputs() const { return input_requests_; }
  const std::vector<ColorRequest>& colors() const { return color_requests_; }
  const std::vector<FontRequest>& fonts() const { return font_requests_; }
  const std::vector<ProgramRequest>& programs() const { return programs_; }
  int beeps() const { return beeps_; }
  // Every queued answer has been asked for.
  bool all_answers_used() const;

  MessageAnswer message_box(const MessageBoxRequest& request) override;
  QString open_file_name(QWidget* owner, const QString& caption, const QString& folder,
                         const QString& filter, QString* selected_filter) override;
  QString save_file_name(QWidget* owner, const QString& caption, const QString& suggested_path,
                         const QString& filter, QString* selected_filter) override;
  std::optional<QString> input_text(QWidget* owner, const QString& caption, const QString& label,
                                    const QString& initial) override;
  std::optional<QColor> choose_color(QWidget* owner, const QColor& initial) override;
  std::optional<QFont> choose_font(QWidget* owner, const QFont& initial,
                                   bool fixed_pitch_only) override;
  using UserSeam::start_program;
  bool start_program(const QString& program, const QStringList& arguments, QString* error) override;
  void beep() override { ++beeps_; }

 private:
  struct FileAnswer {
    QString path;
    QString selected_filter;
  };
  struct StartAnswer {
    bool started = false;
    QString error;
  };

  static QString next_file(std::deque<FileAnswer>& answers, const char* kind,
                           const QString& caption, QString* selected_filter);

  ScopedUserSeam installed_;
  bool default_boxes_ = false;
  std::deque<MessageAnswer> messages_;
  std::deque<FileAnswer> open_files_;
  std::deque<FileAnswer> save_files_;
  std::deque<std::optional<QString>> inputs_;
  std::deque<std::optional<QColor>> colors_;
  std::deque<std::optional<QFont>> fonts_;
  std::deque<StartAnswer> starts_;

  std::vector<MessageBoxRequest> message_boxes_;
  std::vector<FileDialogRequest> file_dialogs_;
  std::vector<InputRequest> input_requests_;
  std::vector<ColorRequest> color_requests_;
  std::vector<FontRequest> font_requests_;
  std::vector<ProgramRequest> programs_;
  int beeps_ = 0;
};

}  // namespace plat::testing
