#pragma once
// The private folder that holds the engine's output during one comparison.
//
// Made with mode 0700 and created exclusively (nobody else can plant a name in it) inside
// the folder named by TMP, else TMPDIR, else /tmp; the output is "diff0.$$$" inside it.
// The folder and everything in it go when the object goes, whichever way the comparison
// ended.

#include <filesystem>
#include <optional>
#include <system_error>

namespace twincal {

class private_temp_folder {
 public:
  static std::optional<private_temp_folder> create(std::error_code& error);
  private_temp_folder(private_temp_folder&& other) noexcept;
  private_temp_folder& operator=(private_temp_folder&& other) noexcept;
  private_temp_folder(const private_temp_folder&) = delete;
  private_temp_folder& operator=(const private_temp_folder&) = delete;
  ~private_temp_folder();

  const std::filesystem::path& folder() const { return folder_; }
  // folder()/"diff0.$$$"
  std::filesystem::path output_path() const;

 private:
  explicit private_temp_folder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path folder_;
};

// Where the folder is made: TMP when set and not empty, else TMPDIR, else /tmp.
std::filesystem::path temp_parent_folder();

}  // namespace twincal
