#include "engine_harness.h"

#include "engine/engine.h"

namespace engine::testing {
namespace {

std::vector<std::string>* captured = nullptr;

// The output file's CR LF back to LF (a Ctrl-Z in a line stays, unlike text-mode reading).
std::string crlf_to_lf(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
}

void capture(const char* text) {
  if (captured != nullptr) captured->emplace_back(text);
}

}  // namespace

EngineRun run_args(const std::vector<std::string>& arguments,
                   const std::filesystem::path& output_path) {
  std::vector<std::string> storage{"diff"};
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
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
    run.output = crlf_to_lf(plat::testkit::read_file(output_path));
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
