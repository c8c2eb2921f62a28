#pragma once
// The promise every writer keeps, checked after a crash or a failure: each watched file
// holds what it held before the write or what a complete write leaves, and the folder
// holds nothing else (a hidden name of the replacement file only until the tool's next
// write or open, which removes it).

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "writers.h"

namespace crash_tests {

struct Baseline {
  std::map<std::filesystem::path, FileState> before, after;
  std::set<std::string> names_before, names_after, names_after_next;
};

// One complete write and the tool's next step, run here, to learn both states.
inline Baseline learn(const Writer& w) {
  Baseline b;
  w.prepare();
  b.before = states_of(w);
  b.names_before = names_of(w);
  EXPECT_TRUE(w.write()) << w.name << ": the write should succeed";
  b.after = states_of(w);
  b.names_after = names_of(w);
  w.next();
  b.names_after_next = names_of(w);
  EXPECT_NE(b.before, b.after) << w.name << ": the write should change something";
  return b;
}

inline std::string shown(const FileState& state) {
  return state ? std::to_string(state->size()) + " bytes" : "no file";
}

// Nothing beside the files a complete write leaves, except hidden names when `hidden_too`.
inline void expect_nothing_beside(const Writer& w, const Baseline& b, bool hidden_too) {
  for (const std::string& name : names_of(w)) {
    EXPECT_TRUE(b.names_before.contains(name) || b.names_after.contains(name) ||
                (hidden_too && is_hidden_replacement_name(name.substr(name.find('/') + 1))))
        << name << " is left beside the target";
  }
}

inline void expect_old_or_new(const Writer& w, const Baseline& b) {
  for (const auto& [file, state] : states_of(w)) {
    EXPECT_TRUE(state == b.before.at(file) || state == b.after.at(file))
        << file.filename() << " holds " << shown(state) << ", neither the "
        << shown(b.before.at(file)) << " before nor the " << shown(b.after.at(file)) << " after";
  }
  expect_nothing_beside(w, b, true);
}

// Exactly the states before the write.
inline void expect_as_before(const Writer& w, const Baseline& b) {
  for (const auto& [file, state] : states_of(w)) {
    EXPECT_TRUE(state == b.before.at(file))
        << file.filename() << " holds " << shown(state) << ", not the " << shown(b.before.at(file))
        << " before";
  }
}

// After the crash: the promise, then the tool's next step leaves a clean folder.
inline void expect_survived(const Writer& w, const Baseline& b) {
  expect_old_or_new(w, b);
  w.next();
  EXPECT_EQ(names_of(w), b.names_after_next) << "after the tool's next step";
}

}  // namespace crash_tests
