#pragma once
// What every core test needs: a fresh program state, the messages the user would have seen,
// and a record of what the window was asked to do.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "temp_home.h"
#include "twincal/core/difference_parser.h"
#include "twincal/core/display_state.h"
#include "twincal/core/file_side.h"
#include "twincal/core/messages.h"

namespace twincal::testing {

struct recorded_message {
  std::string text;
  message_kind kind;
};

class recording_host : public display_host {
 public:
  void set_vertical_range(int32_t total) override { range = total; }
  void set_vertical_position(int32_t p) override { position = p; }
  void scroll_panes(int32_t old_top, int32_t new_top) override {
    scrolls.emplace_back(old_top, new_top);
  }
  void set_horizontal_position(pane which, int32_t p) override {
    (which == pane::left ? left_bar : right_bar) = p;
  }
  void repaint_panes() override { ++repaints; }
  void repaint_title(pane which) override {
    (void)which;
    ++title_repaints;
  }

  int32_t range = -100;
  int32_t position = -100;
  int32_t left_bar = -100;
  int32_t right_bar = -100;
  int repaints = 0;
  int title_repaints = 0;
  std::vector<std::pair<int32_t, int32_t>> scrolls;
};

class CoreTest : public plat::testkit::TempHomeTest {
 protected:
  CoreTest() {
    reset_sides();
    reset_display_state();
    row_height = 10;
    previous_sink_ = set_message_sink([this](std::string_view text, message_kind kind) {
      messages.push_back({std::string(text), kind});
    });
    previous_host_ = set_display_host(&host);
  }
  ~CoreTest() override {
    set_message_sink(previous_sink_);
    set_display_host(previous_host_);
    reset_sides();
    reset_display_state();
  }

  // Lines straight into a side, as a load would leave them.
  static void set_lines(pane which, const std::vector<std::string>& lines, std::string path = {}) {
    file_side& side = side_of(which);
    side.line_count = static_cast<int32_t>(lines.size());
    side.lines = text_lines::of(lines);
    side.path = std::move(path);
  }

  // The blocks of a difference listing, installed as a comparison would.
  static void install_difference_text(std::string_view text) {
    parse_result parsed = parse_difference_text(text);
    ASSERT_TRUE(parsed.valid);
    clear_blocks();
    if (!parsed.identical) {
      left_side.line_ranges = std::move(parsed.lists.left_line_ranges);
      left_side.filler_ranges = std::move(parsed.lists.left_filler_ranges);
      right_side.line_ranges = std::move(parsed.lists.right_line_ranges);
      right_side.filler_ranges = std::move(parsed.lists.right_filler_ranges);
    }
    not_compared = 0;
    count_total_rows();
  }

  std::vector<std::string> message_texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
  }

  std::vector<recorded_message> messages;
  recording_host host;

 private:
  message_sink previous_sink_;
  display_host* previous_host_ = nullptr;
};

}  // namespace twincal::testing
