#include "joinder/com/class_factory.h"

#include <new>

#include "joinder/com/joinder_menu.h"
#include "joinder/core/module_state.h"

namespace joinder {

ClassFactory::ClassFactory() {
  ++live_objects();
}
ClassFactory::~ClassFactory() {
  --live_objects();
}

HRESULT ClassFactory::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IClassFactory) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() {
  return static_cast<ULONG>(++reference_count_);
}

ULONG ClassFactory::Release() {
  const int left = --reference_count_;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* menu = new (std::nothrow) JoinderMenu;
  if (menu == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = menu->QueryInterface(riid, object);
  menu->Release();
  return result;
}

HRESULT ClassFactory::LockServer(BOOL /*lock*/) {
  return E_NOTIMPL;
}

}  // namespace joinder
