#pragma once
// Every writer of the suite that replaces a user's file, each as one write the crash,
// kill and full-disk tests can run again and again in a scratch folder: put the folder in
// its "before" state, run the write (in a child process or here), look at the files.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace crash_tests {

// What a file holds, or nullopt when it is not there.
using FileState = std::optional<std::string>;

struct Writer {
  std::string name;
  // Puts the folder (and any program state the write needs) in the state before the write.
  std::function<void()> prepare;
  // The write itself; true when the tool reports success.
  std::function<bool()> write;
  // What the same tool does next with these files, after a crash: by default the write
  // once more. Leaves the folder clean, as after a complete write.
  std::function<void()> next;
  // The folders the write replaces files in, and the files that must each hold their
  // "before" or their "after" state at every instant (the target, a backup).
  std::vector<std::filesystem::path> folders;
  std::vector<std::filesystem::path> watched;
  // A write of several files, one after the other (setup, remove): after a failure each
  // of them holds its before or its after state, not necessarily all the before.
  bool several_files = false;
};

// The writers, each in a folder of its own below `scratch` (the registry store in the
// registry's own folder).
std::vector<Writer> all_writers(const std::filesystem::path& scratch);

// The names in a folder.
std::set<std::string> names_in(const std::filesystem::path& folder);
// The names in the writer's folders, each as "<folder's own name>/<name>".
std::set<std::string> names_of(const Writer& writer);
// A hidden name a replacement file gives its data before the rename.
bool is_hidden_replacement_name(const std::string& name);
FileState state_of(const std::filesystem::path& file);

// The watched files' states.
std::map<std::filesystem::path, FileState> states_of(const Writer& writer);

}  // namespace crash_tests
