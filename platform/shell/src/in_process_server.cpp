#include "plat/shell/in_process_server.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <utility>

namespace plat::shell {

void* load_library(const std::string& library, std::string& error) {
  const std::string path = library.find('/') == std::string::npos ? "./" + library : library;
  // dlopen would wait for ever on a FIFO and reads whatever a device gives.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    error = library + ": no such library";
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    error = library + ": not a library file";
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : "cannot load " + library;
  }
  return handle;
}

std::optional<InProcessServer> InProcessServer::load(const std::string& library,
                                                     std::string& error) {
  void* handle = load_library(library, error);
  if (handle == nullptr) return std::nullopt;
  InProcessServer server;
  server.handle_ = handle;
  server.get_class_object_ =
      reinterpret_cast<com::DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
  server.can_unload_now_ =
      reinterpret_cast<com::DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
  if (server.get_class_object_ == nullptr) {
    error = library + ": no DllGetClassObject";
    dlclose(std::exchange(server.handle_, nullptr));
    return std::nullopt;
  }
  return server;
}

InProcessServer::InProcessServer(InProcessServer&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      get_class_object_(other.get_class_object_),
      can_unload_now_(other.can_unload_now_) {}

InProcessServer& InProcessServer::operator=(InProcessServer&& other) noexcept {
  if (this != &other) {
    std::swap(handle_, other.handle_);
    std::swap(get_class_object_, other.get_class_object_);
    std::swap(can_unload_now_, other.can_unload_now_);
  }
  return *this;
}

InProcessServer::~InProcessServer() {
  if (handle_ != nullptr && can_unload_now()) dlclose(handle_);
}

com::HRESULT InProcessServer::get_class_object(com::REFCLSID clsid, com::REFIID riid,
                                               void** object) const {
  return get_class_object_(clsid, riid, object);
}

bool InProcessServer::can_unload_now() const {
  return can_unload_now_ != nullptr && can_unload_now_() == com::S_OK;
}

void* InProcessServer::entry(const char* name) const {
  return dlsym(handle_, name);
}

}  // namespace plat::shell
