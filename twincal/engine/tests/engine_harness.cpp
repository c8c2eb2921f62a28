#include "engine_harness.h"

#include "engine/engine.h"

namespace engine::testing {
namespace {

std::vector<std::string>* captured = nullptr;

void capture(const char* text) {
  if (captured != nullptr) captured->emplace_back(text);
}

}  // namespace

EngineRun run_args(const std::vector<std::string>& arguments,
                   const std::filesystem::path& output_path) {
  std::vector<std::string> storage{"diff"};
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);

  EngineRun run;
  captured = &run.messages;
  set_message_function(capture);
  if (!output_path.empty()) std::filesystem::remove(output_path);
  run.result = run_engine(static_cast<int>(storage.size()), argv.data());
  set_message_function(nullptr);
  captured = nullptr;
  if (!output_path.empty() && std::filesystem::exists(output_path)) {
    run.output_exists = true;
    run.output = plat::testkit::read_file(output_path);
  }
  return run;
}

EngineRun run_with_output(const std::filesystem::path& dir, const std::vector<std::string>& options,
                          const std::string& old_path, const std::string& new_path) {
  const std::filesystem::path out = dir / "out.txt";
  std::vector<std::string> arguments = options;
  arguments.insert(arguments.end(), {"-o", out.string(), old_path, new_path});
  return run_args(arguments, out);
}

}  // namespace engine::testing
