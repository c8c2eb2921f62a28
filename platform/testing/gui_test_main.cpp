// main() for widget tests: one QApplication for the whole run. ctest sets
// QT_QPA_PLATFORM=offscreen; a run by hand without it falls back to offscreen as well, so
// a test never opens windows on someone's desktop.
#include <cstdlib>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
