// Cancelling a run: from another thread through the host's flag, and at every place the
// engine checks it. A cancelled run returns 2, shows nothing and leaves no output file;
// the sanitizer build's leak check sees that everything taken is freed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine_harness.h"
#include "engine_tuning.h"

namespace engine::testing {
namespace {

class CancelTest : public EngineTest {
 protected:
  void TearDown() override {
    set_cancel_flag(nullptr);
    tuning::set_checks_before_cancel(-1);
    tuning::set_search_cost_bound(-1);
    EngineTest::TearDown();
  }

  // Lines of a few kinds, so that the search takes many steps.
  static std::string few_kinds(std::mt19937& rng, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += static_cast<char>('a' + rng() % 4), text += '\n';
    return text;
  }
};

TEST_F(CancelTest, FlagSetBeforeTheCall) {
  std::atomic<bool> cancel{true};
  set_cancel_flag(&cancel);
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"-s"}}) {
    const EngineRun run = compare("a\nb\n", "a\nb\n", options);
    EXPECT_EQ(run.result, 2);
    EXPECT_FALSE(run.output_exists);
    EXPECT_TRUE(run.messages.empty());
  }
  cancel = false;
  EXPECT_EQ(compare("a\nb\n", "a\nc\n").output, "2c2\n< b\n---\n> c\n");
}

// The engine waits for the rest of a pipe on standard input; the flag is set before the
// rest arrives, so the engine sees it as soon as it wakes.
TEST_F(CancelTest, FlagSetFromAnotherThreadWhileReading) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const int saved_input = dup(0);
  ASSERT_GE(saved_input, 0);
  ASSERT_EQ(dup2(pipe_ends[0], 0), 0);
  close(pipe_ends[0]);
  const std::string new_path = file("new.txt", "a\nb\n");
  std::atomic<bool> cancel{false};
  set_cancel_flag(&cancel);
  EngineRun run;
  std::thread engine_thread([&] { run = run_with_output(temp.dir(), {"-s"}, "-", new_path); });
  EXPECT_EQ(write(pipe_ends[1], "a\n", 2), 2);
  cancel = true;
  EXPECT_EQ(write(pipe_ends[1], "b\n", 2), 2);
  close(pipe_ends[1]);
  engine_thread.join();
  dup2(saved_input, 0);
  close(saved_input);
  EXPECT_EQ(run.result, 2);
  EXPECT_FALSE(run.output_exists);
  EXPECT_TRUE(run.messages.empty());
}

// Stops the run at its first, second, ... check until one runs to the end, which must
// then write what an uncancelled run writes.
TEST_F(CancelTest, CancelAtEveryCheck) {
  std::mt19937 rng(5);
  const std::string old_path = file("old.txt", few_kinds(rng, 300));
  const std::string new_path = file("new.txt", few_kinds(rng, 300));
  for (const char* side : {"left", "right"}) {
    std::filesystem::create_directory(temp.dir() / side);
    temp.write_file(std::string(side) + "/one.txt", few_kinds(rng, 40));
    temp.write_file(std::string(side) + "/two.txt", few_kinds(rng, 40));
    temp.write_file(std::string(side) + "/only-" + side, "x\n");
  }
  struct Case {
    const char* name;
    std::string old_path, new_path;
    long long search_bound;  // 0: through the bit-parallel split
  } cases[] = {
      {"two files", old_path, new_path, -1},
      {"two files, bit-parallel", old_path, new_path, 0},
      {"two folders", (temp.dir() / "left").string(), (temp.dir() / "right").string(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tuning::set_search_cost_bound(c.search_bound);
    tuning::set_checks_before_cancel(-1);
    const EngineRun whole = run_with_output(temp.dir(), {}, c.old_path, c.new_path);
    ASSERT_EQ(whole.result, 1);
    long long checks = 0;
    for (;; ++checks) {
      ASSERT_LT(checks, 100000) << "the run never finishes";
      tuning::set_checks_before_cancel(checks);
      const EngineRun run = run_with_output(temp.dir(), {}, c.old_path, c.new_path);
      if (run.result != 2) {
        EXPECT_EQ(run.result, whole.result);
        EXPECT_EQ(run.output, whole.output);
        break;
      }
      ASSERT_FALSE(run.output_exists) << "cancelled at check " << checks;
      ASSERT_TRUE(run.messages.empty());
    }
    EXPECT_GT(checks, 10);
  }
}

}  // namespace
}  // namespace engine::testing
