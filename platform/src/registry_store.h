#pragma once
// The registry's file store behind the key API (registry.h): one parsed tree per root,
// kept while the root's file stays the same; the lock and fresh read of every change; a
// file that does not parse moved aside; problems passed to the notice handlers. The key
// API only says what a change does to a tree.

#include <functional>
#include <memory>
#include <system_error>

#include "plat/registry.h"
#include "plat/registry_format.h"

namespace plat::registry_store {

// The current tree of a root for a read; null when the store cannot be read.
std::shared_ptr<const RegistryTree> load(RegistryRoot root);

// What a change does to a root's tree: false (with `error` set) when it cannot be made,
// and then it has changed nothing; `changed` says whether it edited the tree.
using Change = std::function<bool(RegistryTree& tree, std::error_code& error, bool& changed)>;

// One change of a root: lock, read afresh, apply, and replace the file when the tree
// changed. While a change group is open on this thread, the change is queued instead and
// the call succeeds; the group's commit applies it.
bool change_root(RegistryRoot root, std::error_code& error, Change change);

}  // namespace plat::registry_store
