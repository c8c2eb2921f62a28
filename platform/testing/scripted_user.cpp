#include "scripted_user.h"

#include <gtest/gtest.h>

namespace plat::testing {
namespace {

std::string printable(const QString& text) {
  return text.toStdString();
}

}  // namespace

ScriptedUser::ScriptedUser() : installed_(*this) {}

ScriptedUser::~ScriptedUser() = default;

std::vector<QString> ScriptedUser::message_texts() const {
  std::vector<QString> texts;
  texts.reserve(message_boxes_.size());
  for (const auto& box : message_boxes_) texts.push_back(box.text);
  return texts;
}

bool ScriptedUser::all_answers_used() const {
  return messages_.empty() && open_files_.empty() && save_files_.empty() && inputs_.empty() &&
         colors_.empty() && fonts_.empty() && starts_.empty();
}

MessageAnswer ScriptedUser::message_box(const MessageBoxRequest& request) {
  message_boxes_.push_back(request);
  if (messages_.empty()) {
    if (default_boxes_) return message_box_default_answer(request.buttons);
    ADD_FAILURE() << "unexpected message box \"" << printable(request.caption) << "\": \""
                  << printable(request.text) << "\"";
    return message_box_dismiss_answer(request.buttons);
  }
  const MessageAnswer answer = messages_.front();
  messages_.pop_front();
  return answer;
}

QString ScriptedUser::next_file(std::deque<FileAnswer>& answers, const char* kind,
                                const QString& caption, QString* selected_filter) {
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected " << kind << " dialog \"" << printable(caption) << "\"";
    return {};
  }
  FileAnswer answer = answers.front();
  answers.pop_front();
  if (selected_filter != nullptr && !answer.selected_filter.isEmpty()) {
    *selected_filter = answer.selected_filter;
  }
  return answer.path;
}

QString ScriptedUser::open_file_name(QWidget* /*owner*/, const QString& caption,
                                     const QString& folder, const QString& filter,
                                     QString* selected_filter) {
  file_dialogs_.push_back({false, caption, folder, filter});
  return next_file(open_files_, "open-file", caption, selected_filter);
}

QString ScriptedUser::save_file_name(QWidget* /*owner*/, const QString& caption,
                                     const QString& suggested_path, const QString& filter,
                                     QString* selected_filter) {
  file_dialogs_.push_back({true, caption, suggested_path, filter});
  return next_file(save_files_, "save-file", caption, selected_filter);
}

std::optional<QString> ScriptedUser::input_text(QWidget* /*owner*/, const QString& caption,
                                                const QString& label, const QString& initial) {
  input_requests_.push_back({caption, label, initial});
  if (inputs_.empty()) {
    ADD_FAILURE() << "unexpected input box \"" << printable(caption) << "\": \"" << printable(label)
                  << "\"";
    return std::nullopt;
  }
  const bool cancelled = !inputs_.front().has_value();
  QString text = cancelled ? QString() : *inputs_.front();
  inputs_.pop_front();
  if (cancelled) return std::nullopt;
  return text;
}

std::optional<QColor> ScriptedUser::choose_color(QWidget* /*owner*/, const QColor& initial) {
  color_requests_.push_back({initial});
  if (colors_.empty()) {
    ADD_FAILURE() << "unexpected colour dialog";
    return std::nullopt;
  }
  const std::optional<QColor> answer = colors_.front();
  colors_.pop_front();
  return answer;
}

std::optional<QFont> ScriptedUser::choose_font(QWidget* /*owner*/, const QFont& initial,
                                               bool fixed_pitch_only) {
  font_requests_.push_back({initial, fixed_pitch_only});
  if (fonts_.empty()) {
    ADD_FAILURE() << "unexpected font dialog";
    return std::nullopt;
  }
  const bool cancelled = !fonts_.front().has_value();
  QFont font = cancelled ? QFont() : *fonts_.front();
  fonts_.pop_front();
  if (cancelled) return std::nullopt;
  return font;
}

bool ScriptedUser::start_program(const QString& program, const QStringList& arguments,
                                 QString* error) {
  programs_.push_back({program, arguments});
  if (starts_.empty()) {
    ADD_FAILURE() << "unexpected program start \"" << printable(program) << "\" with "
                  << arguments.size() << " arguments";
    if (error != nullptr) *error = QStringLiteral("not started by the test");
    return false;
  }
  const StartAnswer answer = starts_.front();
  starts_.pop_front();
  if (!answer.started && error != nullptr) *error = answer.error;
  return answer.started;
}

}  // namespace plat::testing
