#pragma once
// The extension's class factory: makes JoinderMenu objects for the shell.

#include "plat/com/interfaces.h"

namespace joinder {

using namespace plat::com;  // NOLINT(google-build-using-namespace): the protocol's own names

class ClassFactory final : public IClassFactory {
 public:
  ClassFactory();
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  HRESULT LockServer(BOOL lock) override;

 private:
  ~ClassFactory();
  int reference_count_ = 1;
};

}  // namespace joinder
