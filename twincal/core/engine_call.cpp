#include "twincal/core/engine_call.h"

#include <mutex>
#include <utility>

#include "engine/engine.h"
#include "twincal/core/messages.h"

namespace {

// Stands in for the engine's cancel flag until it lands: picked only when the engine has
// no set_cancel_flag of its own (the exact match wins the overload otherwise).
[[maybe_unused]] void set_cancel_flag(const void* /*flag*/) {}

}  // namespace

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
  {
    using namespace engine;  // NOLINT(google-build-using-namespace): see set_cancel_flag above
    set_cancel_flag(cancel);
  }
  const int result = engine::run_engine(static_cast<int>(storage.size()), argv.data());
  {
    using namespace engine;  // NOLINT(google-build-using-namespace)
    set_cancel_flag(static_cast<const std::atomic<bool>*>(nullptr));
  }
  return result;
}

}  // namespace twincal
