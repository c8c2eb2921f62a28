#pragma once
// Runs the engine in-process on small files of a scratch folder and reads back what it
// wrote (LF line ends, byte for byte).

#include <filesystem>
#include <string>
#include <vector>

#include "temp_home.h"

namespace engine::testing {

struct EngineRun {
  int result = 0;
  bool output_exists = false;
  std::string output;                 // the output file's bytes
  std::vector<std::string> messages;  // every message the engine showed
};

// run_engine with "diff", the options, "-o" <dir>/out.txt and the two operands.
EngineRun run_with_output(const std::filesystem::path& dir, const std::vector<std::string>& options,
                          const std::string& old_path, const std::string& new_path);

// run_engine with exactly these arguments after "diff".
EngineRun run_args(const std::vector<std::string>& arguments,
                   const std::filesystem::path& output_path = {});

class EngineTest : public plat::testkit::TempHomeTest {
 protected:
  std::string file(const std::string& name, const std::string& bytes) {
    return temp.write_file(name, bytes).string();
  }
  // Compares old and new texts with these options.
  EngineRun compare(const std::string& old_text, const std::string& new_text,
                    const std::vector<std::string>& options = {}) {
    return run_with_output(temp.dir(), options, file("old.txt", old_text),
                           file("new.txt", new_text));
  }
};

}  // namespace engine::testing
