#pragma once
// Answers message boxes from a script while it lives, and records every box asked for.
//
//   ScriptedMessageBoxes boxes;
//   boxes.answer(plat::MessageAnswer::No);      // the next box is answered No
//   ... code under test ...
//   ASSERT_EQ(boxes.calls().size(), 1u);
//   EXPECT_EQ(boxes.calls()[0].text, "Save changes to a.bin?");
//
// A box with no scripted answer left gets its default button, as pressing Enter would.
//
// Deprecated: new tests use plat::testing::ScriptedUser (scripted_user.h), which answers
// every kind of request; this stays until every tool's tests have moved.

#include <deque>
#include <vector>

#include "plat/message_box.h"

namespace plat::testkit {

class ScriptedMessageBoxes {
 public:
  ScriptedMessageBoxes();
  ~ScriptedMessageBoxes();
  ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
  ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

  void answer(MessageAnswer next) { script_.push_back(next); }
  const std::vector<MessageBoxRequest>& calls() const { return calls_; }
  // The texts of all boxes so far, in order; handy for one-line assertions.
  std::vector<QString> texts() const;
  void clear() { calls_.clear(); }

 private:
  MessageAnswer respond(const MessageBoxRequest& request);

  std::deque<MessageAnswer> script_;
  std::vector<MessageBoxRequest> calls_;
  MessageBoxHook previous_;
};

}  // namespace plat::testkit
