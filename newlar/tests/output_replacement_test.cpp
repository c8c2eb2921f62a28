// The output replaced whole: a disk that fills up part way leaves an existing output as it
// was and reports the failure. The run is called in this process, so the replacement
// file's fault seam reaches it.

#include <filesystem>
#include <string>
#include <vector>

#include <cstdio>

#include <gtest/gtest.h>

#include "newlar/core/line_end_copy.h"
#include "newlar/core/program.h"
#include "plat/replacement_file.h"
#include "temp_home.h"

namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;

class OutputReplacement : public plat::testkit::TempHomeTest {
 protected:
  // Runs newlar IN OUT; returns the exit status, the console's text in `said`.
  int run(const fs::path& in, const fs::path& out, std::string& said) {
    const std::string in_name = in.string();
    const std::string out_name = out.string();
    const char* argv[] = {"newlar", in_name.c_str(), out_name.c_str()};
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* console = ::open_memstream(&text, &size);
    const int status = newlar::run_newlar(3, argv, stdin, console);
    std::fclose(console);
    said.assign(text, size);
    std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    return status;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(temp.dir())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(OutputReplacement, AFullDiskLeavesAnExistingOutputAsItWas) {
  // Several copy blocks, so the disk can fill up in the middle.
  std::string lines;
  while (lines.size() < 4 * newlar::kCopyBlockSize) lines += "a line of the input\n";
  const auto in = temp.write_file("in.txt", lines);
  const std::string old(150'000, 'o');
  const auto out = temp.write_file("out.txt", old);
  for (const int full_at : {1, 3}) {
    SCOPED_TRACE(full_at);
    std::string said;
    int status = 0;
    {
      plat::ScopedReplacementFaults full({.fail_write_at = full_at});  // ENOSPC
      status = run(in, out, said);
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "Unable to write output file " + out.string() + "\n");
    EXPECT_TRUE(read_file(out) == old) << "the output is not what it was";
    EXPECT_EQ(names(), (std::vector<std::string>{"in.txt", "out.txt"}));
  }
  // And with room again the whole conversion arrives.
  std::string said;
  EXPECT_EQ(run(in, out, said), 0);
  EXPECT_EQ(read_file(out).size(), lines.size() + lines.size() / 20);
}

}  // namespace
