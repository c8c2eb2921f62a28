#pragma once
// An in-process server library loaded into the host: its class objects, and whether it
// may be unloaded again.

#include <memory>
#include <optional>
#include <string>

#include "plat/com/interfaces.h"

namespace plat::shell {

class InProcessServer {
 public:
  // nullopt with `error` set when the library cannot be loaded or lacks DllGetClassObject.
  static std::optional<InProcessServer> load(const std::string& library, std::string& error);

  InProcessServer(InProcessServer&&) noexcept;
  InProcessServer& operator=(InProcessServer&&) noexcept;
  InProcessServer(const InProcessServer&) = delete;
  InProcessServer& operator=(const InProcessServer&) = delete;
  // Unloads the library when it says no object of it is alive; otherwise it stays.
  ~InProcessServer();

  com::HRESULT get_class_object(com::REFCLSID clsid, com::REFIID riid, void** object) const;
  bool can_unload_now() const;
  // An exported function by name; nullptr when there is none.
  void* entry(const char* name) const;

 private:
  InProcessServer() = default;
  void* handle_ = nullptr;
  com::DllGetClassObjectFunction get_class_object_ = nullptr;
  com::DllCanUnloadNowFunction can_unload_now_ = nullptr;
};

// dlopen on a path: a bare name is looked for in the current folder, not the library path.
void* load_library(const std::string& library, std::string& error);

}  // namespace plat::shell
