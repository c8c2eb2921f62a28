#pragma once
// One run of the engine, by one caller at a time, with its messages shown through
// show_message and an optional cancel flag.

#include <atomic>
#include <string>
#include <vector>

namespace twincal {

int call_engine(const std::vector<std::string>& arguments, const std::atomic<bool>* cancel);

}  // namespace twincal
