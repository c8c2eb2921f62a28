#pragma once
// The setup step: copies the files a setup information file names and writes its
// registry entries. The subset of the format understood: [Version] with Signature,
// [DefaultInstall] with CopyFiles and AddReg, [DestinationDirs] ("dirid,subfolder"),
// copy sections listing file names, AddReg lines "root, subkey, value name, flags, value"
// (roots HKCR, HKCU, HKLM; flags 0 string, 0x00010001 number, 0x10 key only) and
// [Strings]. %10% is the Windows directory, %11% the system directory. In a value the
// host or the shell splits into words (a value named UninstallString, the default value
// of a key named "command") those folders are pasted quoted, so that a folder holding
// blanks or quotes stays one piece of one word: the value "prog ""%11%/lib"",Entry" and
// the value "prog %11%/lib,Entry" both split into "prog" and "<system folder>/lib,Entry".

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace plat::shell {

struct InfFile {
  // Sections by lower-case name; each line with comments and surrounding blanks removed.
  std::map<std::string, std::vector<std::string>> sections;
};

// nullopt-like failure through `error` when the file cannot be read or has no [Version].
bool parse_inf(const std::string& text, InfFile& inf, std::string& error);

// The fields of one line ("a, \"b, c\", d"), quotes removed ("" is one quote) and
// %strings% replaced.
std::vector<std::string> inf_fields(const InfFile& inf, const std::string& line);
// The same with %strings% left as they are.
std::vector<std::string> inf_raw_fields(const std::string& line);

// Checks everything first (every file to copy exists beside the INF, every line parses),
// then copies and writes, each registry root's entries in one change. The folders it makes
// for the copies are recorded (setup_folders.h). Returns false with `error` naming what
// failed.
bool run_setup(const std::filesystem::path& inf_path, std::string& error);

}  // namespace plat::shell
