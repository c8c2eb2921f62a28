#pragma once
// The registry: three roots, each kept as one text file in registry_directory()
// (HKEY_CLASSES_ROOT.reg, HKEY_CURRENT_USER.reg, HKEY_LOCAL_MACHINE.reg) in the format of
// registry_format.h, so a person can read and edit it.
//
// The parsed root is kept while its file stays the same (device, inode, size, modification
// and change times to the nanosecond), so reads cost a stat and a hash lookup; a file
// another program replaced or edited is read again. Every change locks the root
// (HKEY_CURRENT_USER.reg.lock beside it, never a link), takes the current tree, applies
// the change and replaces the file through a replacement file (replacement_file.h), so
// several programs may write at once and a crash never leaves half a file or a temporary
// one. When the root's file is a symbolic link, the file it names is replaced and the link
// stays. Reads take no lock, since the file is only ever replaced whole.
//
// A file that does not parse is never overwritten: the first access that finds it moves it
// aside to a new name (HKEY_CURRENT_USER.reg.bad-20261224-031500, with a counter when that
// is taken), says so once through the notice handler, and goes on with an empty root.
//
// File-system failures come back as std::error_code with false or nullopt. A key or value
// that is not there is std::errc::no_such_file_or_directory; a name the file cannot hold
// (see registry_format.h) is std::errc::invalid_argument.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "plat/registry_format.h"

namespace plat {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE".
std::string_view registry_root_name(RegistryRoot root);
// registry_directory() / "HKEY_CURRENT_USER.reg" and so on.
std::filesystem::path registry_file(RegistryRoot root);

// A handle on a key: a root and a path. It holds nothing else, so it stays valid (and
// fails its calls cleanly) when another program deletes the key.
class RegistryKey {
 public:
  // Opens the key, creating it and any missing parents first.
  static std::optional<RegistryKey> create(RegistryRoot root, std::string_view path,
                                           std::error_code& error);
  // Opens an existing key; nullopt when there is none (or the store cannot be read). The
  // root itself ("") always exists.
  static std::optional<RegistryKey> open(RegistryRoot root, std::string_view path);

  RegistryRoot root() const { return root_; }
  // The path as it is stored (its first spelling), "" for the root.
  const std::string& path() const { return path_; }

  // Sets a value ("" is the default value), replacing one of the same name, which keeps
  // its first spelling. Fails when the key no longer exists.
  bool set(std::string_view name, const RegistryValue& value, std::error_code& error);
  bool set_string(std::string_view name, std::string_view text, std::error_code& error);
  bool set_dword(std::string_view name, std::uint32_t number, std::error_code& error);
  bool set_binary(std::string_view name, std::vector<std::uint8_t> bytes, std::error_code& error);
  // Sets all the values in one locked change: either all of them or, on failure, none.
  bool set_many(const std::vector<RegistryValueEntry>& entries, std::error_code& error);

  std::optional<RegistryValue> get(std::string_view name) const;
  // The value when it is there and of that kind; nullopt otherwise.
  std::optional<std::string> get_string(std::string_view name) const;
  std::optional<std::uint32_t> get_dword(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> get_binary(std::string_view name) const;
  bool delete_value(std::string_view name, std::error_code& error);

  // The direct subkeys' names as stored, and the values, each in creation order; empty
  // when the key no longer exists.
  std::vector<std::string> subkeys() const;
  std::vector<RegistryValueEntry> values() const;

  // `relative` may be one name or a backslash path below this key, which must still exist.
  std::optional<RegistryKey> create_subkey(std::string_view relative, std::error_code& error) const;
  std::optional<RegistryKey> open_subkey(std::string_view relative) const;

 private:
  RegistryKey(RegistryRoot root, std::string path) : root_(root), path_(std::move(path)) {}
  std::string subkey_path(std::string_view relative) const;
  static std::optional<RegistryKey> create_below(RegistryRoot root, std::string_view parent,
                                                 std::string_view path, std::error_code& error);

  RegistryRoot root_;
  std::string path_;
};

// Deletes the key with all its subkeys. The root itself cannot be deleted
// (invalid_argument).
bool delete_registry_key(RegistryRoot root, std::string_view path, std::error_code& error);

namespace registry_store {
struct QueuedChanges;
}

// Several changes made as one change per root. While a group is open on a thread, the
// changes that thread makes (RegistryKey::create, set..., delete_value,
// delete_registry_key) are checked and queued instead of written, and their calls
// succeed; commit() then makes each root's changes in one locked change: one lock, one
// fresh read, every change in its order, one replacement of the file. A process killed
// before or during the commit leaves each root as it was or with all of its changes.
//
// A queued change that fails on its own (a key that is no longer there) is passed over, as
// it would have been alone; commit() fails, and that root and the ones after it
// (classes root, current user, local machine, in that order) keep their files, only when
// a root cannot be read or written. Reads meanwhile see the store without the queued
// changes. A group opened inside another one on the same thread joins it: only the
// outermost commits. Without a commit the queued changes are dropped.
class RegistryChangeGroup {
 public:
  RegistryChangeGroup();
  ~RegistryChangeGroup();
  RegistryChangeGroup(const RegistryChangeGroup&) = delete;
  RegistryChangeGroup& operator=(const RegistryChangeGroup&) = delete;

  bool commit(std::error_code& error);

 private:
  std::unique_ptr<registry_store::QueuedChanges> queued_;
};

// What went wrong with a root's file, for the program to tell the user.
enum class RegistryProblem {
  MovedAside,       // it did not parse and was moved to `moved_to`
  CannotMoveAside,  // it did not parse and could not be moved aside either
  WriteFailed,      // a change could not be written (full disk, unwritable folder...)
};

struct RegistryNotice {
  RegistryRoot root = RegistryRoot::CurrentUser;
  RegistryProblem problem = RegistryProblem::MovedAside;
  std::filesystem::path file;      // the root's file
  std::filesystem::path moved_to;  // MovedAside only
  std::string reason;              // the system's reason, or where the file does not parse
  std::string message;             // the whole sentence, naming the file and the reason
};

// Receives every problem as it happens (a program shows them: store_notices.h). With no
// problem handler, the messages of files that do not parse go to the notice handler
// below, and failed writes are reported only to the caller through its error code.
using RegistryProblemHandler = std::function<void(const RegistryNotice&)>;
RegistryProblemHandler set_registry_problem_handler(RegistryProblemHandler handler);

// Where the message about a file moved aside goes when no problem handler is installed;
// an empty function restores the default, which prints the message on standard error.
// Returns the previous handler.
using RegistryNoticeHandler = std::function<void(const std::string&)>;
RegistryNoticeHandler set_registry_notice_handler(RegistryNoticeHandler handler);

}  // namespace plat
