#pragma once
// The new contents of a file being replaced, named over the target only at commit().
// Stands in for the platform's replacement file until that lands; the same calls.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace twincal {

class output_file {
 public:
  static std::optional<output_file> create(const std::filesystem::path& target,
                                           std::error_code& error);
  output_file(output_file&& other) noexcept;
  output_file& operator=(output_file&& other) = delete;
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;
  ~output_file();

  // The file that will be replaced, links resolved.
  const std::filesystem::path& target() const { return target_; }
  bool write(std::string_view data, std::error_code& error);
  bool copy_until_eof(int source_fd, std::error_code& error);
  bool sync(std::error_code& error);
  bool commit(mode_t mode, std::error_code& error);

 private:
  output_file() = default;
  int fd_ = -1;
  std::filesystem::path target_;
  std::filesystem::path temp_path_;
  bool committed_ = false;
};

mode_t target_mode_or(const std::filesystem::path& target, mode_t mode_if_new);

}  // namespace twincal
