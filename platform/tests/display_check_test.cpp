#include "plat/display_check.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string message_for(const std::map<std::string, std::string>& variables) {
  return plat::missing_display_message("octiva", [&](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  });
}

TEST(DisplayCheck, SaysInOneLineWhenThereIsNoDisplay) {
  const std::string message = message_for({});
  EXPECT_EQ(message.rfind("octiva: no display found", 0), 0U) << message;
  EXPECT_NE(message.find("DISPLAY"), std::string::npos);
  EXPECT_NE(message.find("WAYLAND_DISPLAY"), std::string::npos);
  EXPECT_EQ(message.find('\n'), std::string::npos);
  // An empty variable names no display either, and a platform that needs one is no help.
  EXPECT_FALSE(message_for({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}).empty());
  EXPECT_FALSE(message_for({{"QT_QPA_PLATFORM", "xcb"}}).empty());
}

TEST(DisplayCheck, AcceptsEitherDisplayOrAPlatformWithoutAServer) {
  EXPECT_EQ(message_for({{"DISPLAY", ":0"}}), "");
  EXPECT_EQ(message_for({{"WAYLAND_DISPLAY", "wayland-0"}}), "");
  EXPECT_EQ(message_for({{"QT_QPA_PLATFORM", "offscreen"}}), "");
  EXPECT_EQ(message_for({{"QT_QPA_PLATFORM", "vnc:size=800x600"}}), "");
}

}  // namespace
