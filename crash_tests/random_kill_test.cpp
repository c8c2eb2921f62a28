// The writers that were not killed at random before, killed at random: 30 times each, at
// a random moment of a write, with the same promise as at each step.

#include <chrono>
#include <random>

#include <gtest/gtest.h>

#include "kill_harness.h"
#include "temp_home.h"
#include "writer_checks.h"
#include "writers.h"

namespace crash_tests {
namespace {

class RandomKills : public plat::testkit::TempHomeTest,
                    public ::testing::WithParamInterface<std::string> {};

TEST_P(RandomKills, ThirtyKillsLeaveTheOldFileOrTheNewOne) {
  Writer w;
  for (Writer& each : all_writers(temp.dir())) {
    if (each.name == GetParam()) w = each;
  }
  ASSERT_TRUE(w.write) << GetParam();
  const Baseline b = learn(w);
  // The kill lands anywhere from the start to a little past a whole write's length.
  w.prepare();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(w.write());
  const auto length = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  std::mt19937 random(17);
  for (int kill = 0; kill < 30; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    w.prepare();
    (void)plat::testkit::run_and_kill([&] { (void)w.write(); }, length + length / 4, random);
    expect_survived(w, b);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, RandomKills, ::testing::Values("twincal", "joinder", "newlar"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace crash_tests
