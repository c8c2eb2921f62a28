#pragma once
// One run of the engine, by one caller at a time, with its messages shown through
// show_message and an optional cancel flag.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace twincal {

// Runs the engine with this argument vector; gives its result (0, 1, 2, -1). With the
// flag already set nothing runs and the result is 2.
int call_engine(const std::vector<std::string>& arguments, const std::atomic<bool>* cancel);

// Test seam: what call_engine runs instead of the engine (an empty function: the engine).
using engine_runner =
    std::function<int(const std::vector<std::string>& arguments, const std::atomic<bool>* cancel)>;
engine_runner set_engine_runner(engine_runner runner);

}  // namespace twincal
