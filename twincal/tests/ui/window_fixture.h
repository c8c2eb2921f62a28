#pragma once
// A shown main window with a fresh settings folder and a scripted user, and the helpers
// the window tests share.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>

#include "modal_dialogs.h"
#include "scripted_user.h"
#include "temp_home.h"
#include "twincal/core/file_side.h"
#include "twincal/ui/comparison_runner.h"
#include "twincal/ui/twincal_window.h"

namespace twincal::testing {

inline QString qpath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// Waits, with events handled, until `done` holds; false after `milliseconds`.
inline bool wait_until(const std::function<bool()>& done, int milliseconds = 30000) {
  return QTest::qWaitFor(done, milliseconds);
}

// Runs `act` on the next modal dialog once it is open (from inside its exec()).
inline void when_modal(std::function<void(QWidget*)> act) {
  plat::testing::when_next_modal(std::move(act));
}

class WindowTest : public plat::testkit::TempHomeTest {
 protected:
  plat::testing::ScriptedUser user;
  std::unique_ptr<TwincalWindow> window;

  void SetUp() override { start(); }
  void TearDown() override { window.reset(); }

  void start() {
    window.reset();
    window = std::make_unique<TwincalWindow>();
    window->resize(800, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  std::filesystem::path file(std::string_view name, std::string_view bytes) {
    return temp.write_file(name, bytes);
  }

  // Loads both sides and runs Diff to its end.
  void compare(std::string_view left, std::string_view right) {
    const auto a = file("left.txt", left);
    const auto b = file("right.txt", right);
    ASSERT_TRUE(window->load_file(pane::left, qpath(a)));
    ASSERT_TRUE(window->load_file(pane::right, qpath(b)));
    diff();
  }

  void diff() {
    window->start_diff();
    ASSERT_TRUE(wait_until([this] { return !window->busy(); }));
  }
};

}  // namespace twincal::testing
