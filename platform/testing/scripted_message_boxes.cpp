#include "scripted_message_boxes.h"

namespace plat::testkit {

ScriptedMessageBoxes::ScriptedMessageBoxes() {
  previous_ =
      set_message_box_hook([this](const MessageBoxRequest& request) { return respond(request); });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
  set_message_box_hook(std::move(previous_));
}

MessageAnswer ScriptedMessageBoxes::respond(const MessageBoxRequest& request) {
  calls_.push_back(request);
  if (script_.empty()) return message_box_default_answer(request.buttons);
  MessageAnswer next = script_.front();
  script_.pop_front();
  return next;
}

std::vector<QString> ScriptedMessageBoxes::texts() const {
  std::vector<QString> out;
  out.reserve(calls_.size());
  for (const auto& call : calls_) out.push_back(call.text);
  return out;
}

}  // namespace plat::testkit
