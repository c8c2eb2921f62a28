#pragma once
// Command lines stored in the registry ("\"/opt/octiva\" \"%1\"", "filetools-shell rundll
// \"/x/Joinder.dll\",Uninstall") turned into argument vectors: the host never hands a
// command line to a shell, so a file name can never become a command.

#include <string>
#include <string_view>
#include <vector>

namespace plat::shell {

// Words split at blanks and tabs; double quotes group blanks into a word and are dropped
// ("" inside quotes is one quote); every other character, backslashes included, is kept.
std::vector<std::string> split_command_line(std::string_view line);

// Each word with "%1" and "%L" replaced by `path` ("%%" is a single "%").
std::vector<std::string> expand_verb_command(const std::vector<std::string>& words,
                                             const std::string& path);

}  // namespace plat::shell
