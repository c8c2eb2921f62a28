// Each writer ended at every step of its write in turn, and on a full disk.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "crash_points.h"
#include "plat/replacement_file.h"
#include "temp_home.h"
#include "writer_checks.h"
#include "writers.h"

namespace crash_tests {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> writer_names() {
  std::vector<std::string> names;
  for (const Writer& w : all_writers(fs::temp_directory_path())) names.push_back(w.name);
  return names;
}

class EveryWriter : public plat::testkit::TempHomeTest,
                    public ::testing::WithParamInterface<std::string> {
 protected:
  Writer writer() const {
    for (Writer& w : all_writers(temp.dir())) {
      if (w.name == GetParam()) return w;
    }
    ADD_FAILURE() << "no writer " << GetParam();
    return {};
  }
};

TEST_P(EveryWriter, EndedAtEachStepLeavesTheOldFileOrTheNewOne) {
  const Writer w = writer();
  const Baseline b = learn(w);
  const int steps = plat::testkit::crash_at_every_step(w.prepare, w.write, [&](int step) {
    SCOPED_TRACE(step == 0 ? std::string("the write that finished")
                           : "ended after step " + std::to_string(step));
    expect_survived(w, b);
  });
  // Every write makes at least its data, its sync, the mode, the link, the rename and
  // the folder sync.
  EXPECT_GE(steps, 6) << w.name;
}

TEST_P(EveryWriter, AFullDiskIsReportedAndKeepsTheOldFile) {
  const Writer w = writer();
  const Baseline b = learn(w);
  for (const int full_at : {1, 2}) {
    SCOPED_TRACE("full at data call " + std::to_string(full_at));
    w.prepare();
    bool written = false;
    {
      const plat::ScopedReplacementFaults full({.fail_write_at = full_at});  // ENOSPC
      written = w.write();
    }
    if (written && full_at > 1) continue;  // a write with one data call only
    EXPECT_FALSE(written) << "a failed write reported as success";
    if (w.several_files) {
      expect_old_or_new(w, b);
    } else {
      expect_as_before(w, b);
    }
    expect_nothing_beside(w, b, false);
  }
}

// A real full file system: a small tmpfs mounted over the writer's folder in a mount
// namespace of a child's own, filled up before the write. Skipped where the test may not
// make one.
TEST_P(EveryWriter, ARealFullFileSystemIsReportedAndKeepsTheOldFile) {
  const Writer w = writer();
  if (w.folders.size() != 1 || w.folders[0].parent_path() != temp.dir()) {
    GTEST_SKIP() << "its files are not in one scratch folder";
  }
  const fs::path folder = w.folders[0];
  const Baseline b = learn(w);
  constexpr int kCannotMount = 77;
  const pid_t child = ::fork();
  if (child == 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    const bool root = uid == 0;
    if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(kCannotMount);
    if (!root) {
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // Nothing mounted here reaches the rest of the machine.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(kCannotMount);
    w.prepare();
    std::map<fs::path, FileState> files;
    for (const std::string& name : names_in(folder)) files[name] = state_of(folder / name);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") != 0) ::_exit(kCannotMount);
    for (const auto& [name, state] : files) {
      std::ofstream(folder / name, std::ios::binary) << *state;
    }
    {
      std::ofstream filler(folder / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      while (filler.write(block.data(), block.size())) {
      }
    }
    const bool written = w.write();
    bool kept = states_of(w) == b.before;
    bool clean = true;
    for (const std::string& name : names_of(w)) {
      clean = clean && (name == folder.filename().string() + "/filler" ||
                        b.names_before.contains(name) || b.names_after.contains(name));
    }
    if (written || !kept || !clean) {
      std::fprintf(stderr, "%s: written %d, old files kept %d, nothing left beside %d\n",
                   w.name.c_str(), written, kept, clean);
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's message above";
}

INSTANTIATE_TEST_SUITE_P(Writers, EveryWriter, ::testing::ValuesIn(writer_names()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace crash_tests
