#include "registry_store.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/atomic_file.h"
#include "plat/file_io.h"
#include "plat/paths.h"
#include "plat/replacement_file.h"
#include "plat/unique_fd.h"

namespace plat {
namespace {

// ---- notices --------------------------------------------------------------------------

std::mutex& notice_mutex() {
  static std::mutex mutex;
  return mutex;
}

RegistryNoticeHandler& notice_handler() {
  static RegistryNoticeHandler handler;
  return handler;
}

RegistryProblemHandler& problem_handler() {
  static RegistryProblemHandler handler;
  return handler;
}

void notify(const RegistryNotice& notice) {
  RegistryProblemHandler problems;
  RegistryNoticeHandler handler;
  {
    std::lock_guard<std::mutex> guard(notice_mutex());
    problems = problem_handler();
    handler = notice_handler();
  }
  if (problems) {
    problems(notice);
  } else if (notice.problem == RegistryProblem::WriteFailed) {
    return;  // the caller has the error; only a program that shows problems hears of it
  } else if (handler) {
    handler(notice.message);
  } else {
    (void)std::fprintf(stderr, "%s\n", notice.message.c_str());
  }
}

// A bad file that cannot be moved aside is found again by every later access; it is
// reported once per process for as long as it stays the same file.
bool first_report_of(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return true;
  using Identity = std::tuple<dev_t, ino_t, off_t, long long, long long>;
  static std::set<Identity> reported;
  Identity id{st.st_dev, st.st_ino, st.st_size, static_cast<long long>(st.st_mtim.tv_sec),
              static_cast<long long>(st.st_mtim.tv_nsec)};
  std::lock_guard<std::mutex> guard(notice_mutex());
  return reported.insert(id).second;
}

std::string quoted_path(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

// ---- files ----------------------------------------------------------------------------

std::filesystem::path lock_file(RegistryRoot root) {
  std::filesystem::path path = registry_file(root);
  path += ".lock";
  return path;
}

std::string timestamp_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0) text[0] = '\0';
  return text;
}

// Renames only when `to` does not exist yet, so a file moved aside earlier is never
// replaced. Without RENAME_NOREPLACE in the file system, a hard link is just as exclusive.
bool rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::error_code& error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    error = last_error();
    return false;
  }
  if (::link(from.c_str(), to.c_str()) != 0) {
    error = last_error();
    return false;
  }
  if (::unlink(from.c_str()) != 0) {
    error = last_error();
    ::unlink(to.c_str());
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::error_code& error) {
  const std::string base = file.string() + ".bad-" + timestamp_now();
  for (int n = 1; n <= 1000; ++n) {
    std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    error.clear();
    if (rename_no_replace(file, candidate, error)) return candidate;
    if (error != std::errc::file_exists) return std::nullopt;
  }
  return std::nullopt;
}

// ---- the parsed roots, kept while their files stay the same ---------------------------

using SharedTree = std::shared_ptr<const RegistryTree>;

// What tells one version of a file from another without reading it. Every change this
// store makes writes a new file (a new inode), so its own changes are always seen; an
// edit in place by another program is seen through the size and the times, down to the
// file system's timestamp granularity.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t mtime_ns = 0;
  std::int64_t ctime_ns = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity identity_of(const struct stat& st) {
  const auto ns = [](const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  };
  return {st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

struct CachedRoot {
  std::filesystem::path file;  // FILETOOLS_HOME may change within a run (tests do)
  std::optional<FileIdentity> identity;
  SharedTree tree;
};

std::mutex& cache_mutex() {
  static std::mutex mutex;
  return mutex;
}

CachedRoot& cached(RegistryRoot root) {
  static CachedRoot roots[3];
  return roots[static_cast<int>(root)];
}

SharedTree cached_tree(RegistryRoot root, const std::filesystem::path& file,
                       const FileIdentity& identity) {
  std::lock_guard<std::mutex> guard(cache_mutex());
  const CachedRoot& entry = cached(root);
  return entry.identity == identity && entry.file == file ? entry.tree : nullptr;
}

void remember(RegistryRoot root, std::filesystem::path file, const FileIdentity& identity,
              SharedTree tree) {
  std::lock_guard<std::mutex> guard(cache_mutex());
  cached(root) = CachedRoot{std::move(file), identity, std::move(tree)};
}

const SharedTree& empty_tree() {
  static const SharedTree empty = std::make_shared<RegistryTree>();
  return empty;
}

// What is in the root's file: a tree (an absent file is an empty root), or why not.
struct ReadResult {
  SharedTree tree;
  RegistryParseError parse_error;  // when the file does not parse
  std::error_code error;           // when it cannot be read
};

ReadResult read_root(RegistryRoot root) {
  ReadResult result;
  const std::filesystem::path file = registry_file(root);
  const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    if (errno == ENOENT) {
      result.tree = empty_tree();
    } else {
      result.error = last_error();
    }
    return result;
  }
  // The identity of what this descriptor reads, so a replacement in between cannot pair
  // one file's identity with another's contents.
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    result.error = last_error();
    return result;
  }
  const FileIdentity identity = identity_of(st);
  if ((result.tree = cached_tree(root, file, identity))) return result;
  auto text = read_whole_descriptor(fd.get(), result.error);
  if (!text) return result;
  auto parsed = parse_registry(*text, registry_root_name(root), result.parse_error);
  if (!parsed) return result;
  // Made non-const, so a change that finds it unshared may take it over (take_for_change).
  result.tree = std::make_shared<RegistryTree>(std::move(*parsed));
  remember(root, file, identity, result.tree);
  return result;
}

void report_unmovable(RegistryRoot root, const RegistryParseError& parse_error,
                      const std::error_code& error) {
  const std::filesystem::path file = registry_file(root);
  if (!first_report_of(file)) return;
  RegistryNotice notice;
  notice.root = root;
  notice.problem = RegistryProblem::CannotMoveAside;
  notice.file = file;
  notice.reason = parse_error.text() + "; " + error.message();
  notice.message = "The registry file " + quoted_path(file) + " does not parse (" +
                   parse_error.text() + ") and could not be moved aside (" + error.message() +
                   "); it is left as it is, " + std::string(registry_root_name(root)) +
                   " reads as empty and cannot be changed until the file is repaired or removed.";
  notify(notice);
}

// With the root's lock held: the current tree. A file that does not parse is moved aside
// (and reported) and the root is empty from then on. A link is left in place and the
// file it names is moved.
SharedTree load_locked(RegistryRoot root, std::error_code& error) {
  ReadResult result = read_root(root);
  if (result.tree) return std::move(result.tree);
  if (result.error) {
    error = result.error;
    return nullptr;
  }
  const std::filesystem::path file = registry_file(root);
  auto moved = move_aside(resolve_replacement_target(file), error);
  if (!moved) {
    report_unmovable(root, result.parse_error, error);
    return nullptr;
  }
  RegistryNotice notice;
  notice.root = root;
  notice.problem = RegistryProblem::MovedAside;
  notice.file = file;
  notice.moved_to = *moved;
  notice.reason = result.parse_error.text();
  notice.message = "The registry file " + quoted_path(file) + " does not parse (" +
                   result.parse_error.text() + "); it was moved to " + quoted_path(*moved) +
                   " and " + std::string(registry_root_name(root)) + " starts empty.";
  notify(notice);
  return empty_tree();
}

// The current tree for a read; null when the store cannot be read. Only a bad file
// takes the lock, to move it aside unless another program has dealt with it meanwhile.
SharedTree load_for_read(RegistryRoot root) {
  ReadResult result = read_root(root);
  if (result.tree) return std::move(result.tree);
  if (result.error) return nullptr;
  std::error_code error;
  auto lock = LockFile::acquire(lock_file(root), error);
  if (!lock) {
    report_unmovable(root, result.parse_error, error);
    return nullptr;
  }
  return load_locked(root, error);
}

// Writes a root's new tree and keeps it as the parsed form of the file just written.
bool write_root(RegistryRoot root, std::shared_ptr<RegistryTree> tree, std::error_code& error) {
  const std::filesystem::path path = registry_file(root);
  auto file = ReplacementFile::create(path, error);
  if (!file || !file->write(format_registry(*tree, registry_root_name(root)), error) ||
      !file->commit(target_mode_or(file->target(), 0600), error)) {
    return false;
  }
  struct stat st {};
  if (::fstat(file->fd(), &st) == 0) remember(root, path, identity_of(st), std::move(tree));
  return true;
}

// The tree a change may edit. Copying 20,000 keys costs more than writing them, so when
// nobody else holds the current tree (the usual case: reads hold it only during a call)
// the change takes it out of the cache and edits it in place; `taken` can put it back.
std::shared_ptr<RegistryTree> take_for_change(RegistryRoot root, SharedTree current,
                                              CachedRoot& taken) {
  {
    std::lock_guard<std::mutex> guard(cache_mutex());
    CachedRoot& entry = cached(root);
    if (entry.tree == current) {
      taken = std::move(entry);
      entry = CachedRoot{};
      taken.tree = nullptr;
    }
  }
  if (current.use_count() == 1 && current != empty_tree()) {
    // Every tree in the cache was made non-const; this one is no longer shared.
    return std::const_pointer_cast<RegistryTree>(std::move(current));
  }
  return std::make_shared<RegistryTree>(*current);
}

// A change the file system refused: the caller gets the error, and a program that shows
// problems hears of it too, since a setting the user made is being lost.
bool report_write_failure(RegistryRoot root, const std::error_code& error) {
  const std::filesystem::path file = registry_file(root);
  RegistryNotice notice;
  notice.root = root;
  notice.problem = RegistryProblem::WriteFailed;
  notice.file = file;
  notice.reason = error.message();
  notice.message =
      "The settings could not be saved to " + quoted_path(file) + ": " + notice.reason + ".";
  notify(notice);
  return false;
}

// ---- changes --------------------------------------------------------------------------

// The changes of one root in one locked change: lock, take the current tree, apply every
// change in order, and write the tree back once when any of them edited it. With
// `one_alone` the only change's failure is the result; in a group a change that fails on
// its own (a key that is not there) is passed over, as it would have been alone, and only
// a root that cannot be read or written fails the whole.
bool apply_changes(RegistryRoot root, const std::vector<registry_store::Change>& changes,
                   bool one_alone, std::error_code& error) {
  error.clear();
  if (!ensure_directory(registry_directory(), error)) return report_write_failure(root, error);
  auto lock = LockFile::acquire(lock_file(root), error);
  if (!lock) return report_write_failure(root, error);
  // With the root's lock held no other writer of the root is between naming its new file
  // and renaming it, so any such name is a killed writer's.
  remove_replacement_leftovers(registry_file(root));
  SharedTree current = load_locked(root, error);
  if (!current) return report_write_failure(root, error);
  CachedRoot taken;
  std::shared_ptr<RegistryTree> tree = take_for_change(root, std::move(current), taken);
  bool changed = false;
  bool ok = true;
  for (const auto& change : changes) {
    std::error_code own;
    bool edited = false;
    if (change(*tree, own, edited)) {
      changed = changed || edited;
    } else if (one_alone) {
      error = own;
      ok = false;
    }
  }
  if (!ok || !changed) {
    // Nothing was edited: the tree still matches the file.
    if (taken.identity) remember(root, std::move(taken.file), *taken.identity, std::move(tree));
    return ok;
  }
  if (!write_root(root, std::move(tree), error)) return report_write_failure(root, error);
  return true;
}

}  // namespace

namespace registry_store {

struct QueuedChanges {
  std::vector<Change> of_root[3];
};

namespace {
// The group open on this thread, if any; only the outermost one queues.
thread_local QueuedChanges* open_group = nullptr;
}  // namespace

std::shared_ptr<const RegistryTree> load(RegistryRoot root) {
  return load_for_read(root);
}

bool change_root(RegistryRoot root, std::error_code& error, Change change) {
  if (open_group != nullptr) {
    error.clear();
    open_group->of_root[static_cast<int>(root)].push_back(std::move(change));
    return true;
  }
  return apply_changes(root, {std::move(change)}, true, error);
}

}  // namespace registry_store

using registry_store::open_group;

RegistryChangeGroup::RegistryChangeGroup() {
  if (open_group == nullptr) {
    queued_ = std::make_unique<registry_store::QueuedChanges>();
    open_group = queued_.get();
  }
}

RegistryChangeGroup::~RegistryChangeGroup() {
  if (queued_ && open_group == queued_.get()) open_group = nullptr;
}

bool RegistryChangeGroup::commit(std::error_code& error) {
  error.clear();
  if (!queued_) return true;  // an inner group: the outer one commits
  if (open_group == queued_.get()) open_group = nullptr;
  const auto queued = std::move(queued_);
  for (const RegistryRoot root :
       {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
    const auto& changes = queued->of_root[static_cast<int>(root)];
    if (!changes.empty() && !apply_changes(root, changes, false, error)) return false;
  }
  return true;
}

RegistryProblemHandler set_registry_problem_handler(RegistryProblemHandler handler) {
  std::lock_guard<std::mutex> guard(notice_mutex());
  return std::exchange(problem_handler(), std::move(handler));
}

RegistryNoticeHandler set_registry_notice_handler(RegistryNoticeHandler handler) {
  std::lock_guard<std::mutex> guard(notice_mutex());
  return std::exchange(notice_handler(), std::move(handler));
}

}  // namespace plat
