// The library's exports, by name, as the shell and the library runner look them up.

#include <QApplication>

#include "joinder/com/class_factory.h"
#include "joinder/core/module_state.h"
#include "joinder/core/registration.h"
#include "joinder/ui/uninstall.h"
#include "plat/com/guid.h"

using namespace plat::com;  // NOLINT(google-build-using-namespace)

extern "C" {

[[gnu::visibility("default")]] HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                         void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (clsid != *parse_guid(joinder::class_id_text)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) joinder::ClassFactory;
  if (factory == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = factory->QueryInterface(riid, object);
  factory->Release();
  return result;
}

[[gnu::visibility("default")]] HRESULT DllCanUnloadNow() {
  return joinder::live_objects() == 0 ? S_OK : S_FALSE;
}

[[gnu::visibility("default")]] void Uninstall(HWND window, void* /*instance*/,
                                              const char* command_line, int /*show*/) {
  if (command_line == nullptr || QApplication::instance() == nullptr) return;
  joinder::run_uninstall(window);
}

}  // extern "C"
