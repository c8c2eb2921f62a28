#include "twincal/core/engine_call.h"

#include <mutex>
#include <utility>

#include "engine/engine.h"
#include "twincal/core/messages.h"

namespace twincal {
namespace {

engine_runner replacement_runner;

}  // namespace

engine_runner set_engine_runner(engine_runner runner) {
  std::swap(replacement_runner, runner);
  return runner;
}

int call_engine(const std::vector<std::string>& arguments, const std::atomic<bool>* cancel) {
  // The engine keeps its state in module variables: never two runs at once.
  static std::mutex engine_mutex;
  const std::lock_guard lock(engine_mutex);
  if (cancel != nullptr && cancel->load()) return 2;
  if (replacement_runner) return replacement_runner(arguments, cancel);
  std::vector<std::string> storage = arguments;
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  for (std::string& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  engine::set_message_function(&show_engine_message);
  engine::set_cancel_flag(cancel);
  const int result = engine::run_engine(static_cast<int>(storage.size()), argv.data());
  // The flag belongs to the caller and may go once we return.
  engine::set_cancel_flag(nullptr);
  return result;
}

}  // namespace twincal
